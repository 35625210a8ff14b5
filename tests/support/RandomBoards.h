// Random puzzle boards for tests and benchmarks: a horizontal main block of length 2 in the exit
// row, then blocks of length 2 or 3 dropped at random free places.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "core/Board.h"

namespace vexlo::testing {

// With wallExit, a block is put at the right end of the exit row first (when it fits), which
// makes the board unsolvable: the search then has to exhaust every reachable board.
inline core::Board RandomBoard(std::mt19937& rng, std::int32_t edge, int extraBlocks,
                               bool wallExit = false) {
    using core::Block;
    using core::BlockOrientation;
    const std::int32_t exitRow = edge == 7 ? 3 : 2;
    std::uniform_int_distribution<std::int32_t> mainCol(0, edge - 3);
    std::vector<Block> blocks{Block(BlockOrientation::Horizontal, exitRow, mainCol(rng), 2)};
    if (wallExit && blocks[0].Column() + 2 < edge - 1)
        blocks.push_back(Block(BlockOrientation::Horizontal, exitRow, edge - 1, 1));
    std::uniform_int_distribution<int> coin(0, 1);
    std::uniform_int_distribution<int> lenPick(0, 3);
    for (int tries = 0; tries < 400 && static_cast<int>(blocks.size()) <= extraBlocks; ++tries) {
        const auto orient = coin(rng) ? BlockOrientation::Horizontal : BlockOrientation::Vertical;
        const std::int32_t len = lenPick(rng) == 0 ? 3 : 2;
        std::uniform_int_distribution<std::int32_t> along(0, edge - len);
        std::uniform_int_distribution<std::int32_t> line(0, edge - 1);
        const std::int32_t l = line(rng);
        // A horizontal block in the exit row can never make way for the main block; allow a few
        // so that unsolvable boards come up too.
        if (orient == BlockOrientation::Horizontal && l == exitRow && lenPick(rng) != 0) continue;
        const std::int32_t a = along(rng);
        const Block b = orient == BlockOrientation::Horizontal ? Block(orient, l, a, len)
                                                               : Block(orient, a, l, len);
        bool clash = false;
        for (const Block& o : blocks) clash = clash || b.Intersects(o);
        if (!clash) blocks.push_back(b);
    }
    return core::Board::FromBlocks(edge, std::move(blocks));
}

}  // namespace vexlo::testing

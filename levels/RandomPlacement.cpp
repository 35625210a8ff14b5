// Random block placement and mutation on a free-cell grid.
#include "levels/RandomPlacement.h"

#include "core/BlockOrder.h"
#include "levels/PackBand.h"

namespace vexlo::levels {

namespace {

using core::Block;
using core::BlockOrientation;

// Tries to place one more block before the placement settles for fewer blocks.
constexpr int kAttempts = 60;
// Share of long blocks among the blocks a mutation drops.
constexpr std::uint32_t kMutationLongPercent = 30;

// One flag per cell, row by row from the top, set where a block lies. Neither Fits nor Take checks
// bounds, so a block must lie inside the grid before it is passed in.
class Grid {
  public:
    Grid(std::int32_t edge, const std::vector<Block>& blocks)
        : edge_(edge), used_(static_cast<std::size_t>(edge * edge)) {
        for (const Block& b : blocks) Take(b);
    }

    bool Fits(const Block& b) const {
        for (std::int32_t k = 0; k < b.Length(); ++k) {
            if (used_[Cell(b, k)] != 0) return false;
        }
        return true;
    }
    void Take(const Block& b) {
        for (std::int32_t k = 0; k < b.Length(); ++k) used_[Cell(b, k)] = 1;
    }

  private:
    // A block grows right or down from its first cell. On a 6x6 grid a vertical block of length 3
    // from row 1, column 4 covers cells 10, 16 and 22.
    std::size_t Cell(const Block& b, std::int32_t k) const {
        const std::int32_t row = b.IsHorizontal() ? b.Row() : b.Row() + k;
        const std::int32_t col = b.IsHorizontal() ? b.Column() + k : b.Column();
        return static_cast<std::size_t>(row * edge_ + col);
    }

    std::int32_t edge_;
    std::vector<char> used_;
};

core::Board Canonical(std::int32_t edge, std::vector<Block> blocks) {
    return core::BlockOrder::Canonical(core::Board::FromBlocks(edge, std::move(blocks)));
}

}  // namespace

bool RandomPlacement::Drop(std::vector<Block>& blocks, std::int32_t edge, std::uint32_t longPercent,
                           std::uint32_t verticalPercent, SeededRandom& random) {
    const std::int32_t exitRow = PackBand::ExitRow(edge);
    // Built once for all tries, as the blocks change only when a try succeeds, and that ends the
    // call.
    const Grid grid(edge, blocks);
    for (int tries = 0; tries < kAttempts; ++tries) {
        const bool vertical = random.Chance(verticalPercent);
        const std::int32_t length = random.Chance(longPercent) ? 3 : 2;
        const std::int32_t line = random.Between(0, edge - 1);
        // The last start that keeps the whole block inside: on edge 6 a block of 3 starts at 3 at
        // most and ends in cell 5.
        const std::int32_t pos = random.Between(0, edge - length);
        // Another horizontal block in the exit row either walls the exit off or idles behind.
        if (!vertical && line == exitRow) continue;
        // The line is the column of a vertical block but the row of a horizontal one, so the two
        // arguments change places.
        const Block b = vertical ? Block(BlockOrientation::Vertical, pos, line, length)
                                 : Block(BlockOrientation::Horizontal, line, pos, length);
        if (!grid.Fits(b)) continue;
        blocks.push_back(b);
        return true;
    }
    return false;
}

core::Board RandomPlacement::Make(const Options& options, SeededRandom& random) {
    const std::int32_t n = options.edge;
    const std::int32_t wanted = random.Between(options.minBlocks, options.maxBlocks);
    const auto longPercent = static_cast<std::uint32_t>(random.Between(5, 45));
    const auto verticalPercent = static_cast<std::uint32_t>(random.Between(35, 65));
    // The main block goes in first, at index 0. Its column stops at n - 3, so on edge 6 it covers
    // columns 3 and 4 at most and never starts against the exit edge.
    std::vector<Block> blocks{
        Block(BlockOrientation::Horizontal, PackBand::ExitRow(n), random.Between(0, n - 3), 2)};
    // Drop does the work in the condition, so the body is empty. A crowded board ends the loop
    // early, with fewer blocks than wanted.
    while (static_cast<std::int32_t>(blocks.size()) < wanted &&
           Drop(blocks, n, longPercent, verticalPercent, random)) {
    }
    return Canonical(n, std::move(blocks));
}

core::Board RandomPlacement::Mutate(const core::Board& board, const Options& options,
                                    SeededRandom& random) {
    const std::int32_t n = options.edge;
    std::vector<Block> blocks = board.Blocks();
    const auto count = static_cast<std::int32_t>(blocks.size());
    const bool canAdd = count < options.maxBlocks;
    const bool canRemove = count > options.minBlocks && count > 1;
    enum class Kind { Replace, Add, Remove };
    // Replacing, which keeps the density, half of the time.
    const std::uint32_t draw = random.Below(4);
    // Draws 0 and 1 replace, 2 adds, 3 removes. An add or remove that the limits forbid becomes a
    // replace, so a board already at maxBlocks is replaced in three draws out of four.
    Kind kind = draw < 2 ? Kind::Replace : draw == 2 ? Kind::Add : Kind::Remove;
    if ((kind == Kind::Add && !canAdd) || (kind == Kind::Remove && !canRemove)) {
        kind = Kind::Replace;
    }
    // With only the main block there is nothing to take out, and the range from 1 to count - 1
    // would be empty.
    if (kind == Kind::Replace && count == 1) kind = Kind::Add;
    // Starts at index 1 to spare the main block, so the board must come in with that block first.
    if (kind != Kind::Add) blocks.erase(blocks.begin() + random.Between(1, count - 1));
    // For a replace this follows the erase, so the freed cells can be used again and the new block
    // may land where the old one lay.
    if (kind != Kind::Remove) Drop(blocks, n, kMutationLongPercent, 50, random);
    return Canonical(n, std::move(blocks));
}

}  // namespace vexlo::levels

// Known hard boards for tests and benchmarks.
#pragma once

#include "core/Board.h"

namespace vexlo::testing {

// The hardest known 6x6 board: 51 moves.
inline core::Board Hardest6x6() {
    using core::Block;
    constexpr auto H = core::BlockOrientation::Horizontal;
    constexpr auto V = core::BlockOrientation::Vertical;
    return core::Board::FromBlocks(
        6, {Block(H, 2, 3, 2), Block(V, 0, 0, 3), Block(V, 0, 1, 2), Block(H, 0, 2, 2),
            Block(V, 0, 4, 2), Block(V, 1, 2, 2), Block(V, 1, 5, 3), Block(H, 3, 0, 3),
            Block(V, 3, 3, 2), Block(V, 4, 2, 2), Block(H, 4, 4, 2), Block(H, 5, 0, 2),
            Block(H, 5, 3, 2)});
}

}  // namespace vexlo::testing

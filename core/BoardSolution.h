// The solver's result: the move count and every board from the start to the goal.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Board.h"

namespace vexlo::core {

struct BoardSolution {
    std::int32_t MoveCount = 0;
    // The boards in the order they are popped from the solution stack: [0] is the start board,
    // [k] the board after k moves, [MoveCount] the goal. Each board after the first has the moved
    // block as its HighlightIndex.
    std::vector<Board> Moves;
};

}  // namespace vexlo::core

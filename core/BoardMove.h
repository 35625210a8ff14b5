// One node of the plain breadth-first search: a position, its depth and the node it came from.
#pragma once

#include <cstdint>
#include <memory>

#include "core/Board.h"

namespace vexlo::core {

struct BoardMove {
    core::Board Board;
    std::int32_t MoveCount = 0;
    std::shared_ptr<const BoardMove> PreviousMove;
};

}  // namespace vexlo::core

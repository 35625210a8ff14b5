// The plain list of a level's pieces, in file order.
#pragma once

#include <vector>

#include "levels/Piece.h"

namespace vexlo::levels {

struct LevelEntity {
    std::vector<Piece> pieces;
};

}  // namespace vexlo::levels

// A board turned back into level pieces and a level line: the inverse of the level reader's
// conversion (rows from the top become y from the bottom). Depends on core/ and LevelWriter.
#pragma once

#include <string>
#include <vector>

#include "core/Board.h"
#include "levels/Piece.h"

namespace vexlo::levels {

class BoardPieces {
  public:
    // One piece per block, in block order: (2,1)/(3,1) for horizontal, (1,2)/(1,3) for vertical.
    static std::vector<Piece> Of(const core::Board& board);
    // The compact level line of the board, main block first, exit at (edge, main block's y).
    static std::string Line(const core::Board& board);
};

}  // namespace vexlo::levels

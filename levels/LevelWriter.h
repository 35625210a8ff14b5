// Builds a level line from a piece list, as the generator writes them: the main block's node
// first, the others in their order (the editor's exporter swaps it there instead), the exit at
// (edge, main block's y), width and height both the edge. Depends on the writer types and Piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "levels/BlockLevel.h"
#include "levels/Piece.h"

namespace vexlo::levels {

class LevelWriter {
  public:
    // None when mainIndex names no piece (an empty level has no main block).
    static std::optional<BlockLevel> Build(const std::vector<Piece>& pieces, std::size_t mainIndex,
                                           std::int32_t edge);
    // The compact one-line text of a level.
    static std::string ToLine(const BlockLevel& level);
};

}  // namespace vexlo::levels

// The block type of a level piece (1 main block, 2 horizontal 2, 3 vertical 2, 4 horizontal 3,
// 5 vertical 3), which picks its image and the cells it takes in the occupancy grid. Level
// cells: x from the left, y from the bottom. Pure data; depends only on Piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "levels/Piece.h"

namespace vexlo::levels {

class BlockType {
  public:
    // Type 1 only for a 2x1 piece at index 0; an unlisted shape is drawn as type 2.
    static std::int32_t Of(const Piece& piece, std::size_t index);

    // The level cells (x, y) that a block of `type` with lowest cell (x, y) takes in the
    // occupancy grid; an unknown type takes only (x, y). 64-bit so no coordinate overflows.
    static std::vector<std::pair<std::int64_t, std::int64_t>> Cells(std::int32_t type,
                                                                    std::int32_t x, std::int32_t y);
};

}  // namespace vexlo::levels

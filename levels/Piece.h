// One piece of a level line as stored: level cells, x from the left, y from the BOTTOM.
#pragma once

#include <cstdint>

namespace vexlo::levels {

struct Piece {
    std::int32_t _x = 0;
    std::int32_t _y = 0;
    std::int32_t _w = 0;
    std::int32_t _h = 0;
    bool operator==(const Piece&) const = default;
};

}  // namespace vexlo::levels

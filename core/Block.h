// One straight block: its first (top or left) cell, its length and which way it lies.
// A small value type; pure standard C++.
#pragma once

#include <cstdint>
#include <string>

#include "core/BlockOrientation.h"

namespace vexlo::core {

class Block {
public:
    constexpr Block() = default;
    constexpr Block(BlockOrientation::Orientation orientation, std::int32_t row, std::int32_t col,
                    std::int32_t length)
        : _row(row), _col(col), _length(length), _orientation(orientation) {}

    constexpr std::int32_t Row() const { return _row; }
    constexpr std::int32_t Column() const { return _col; }
    constexpr std::int32_t Length() const { return _length; }
    constexpr BlockOrientation::Orientation Orientation() const { return _orientation; }
    constexpr bool IsHorizontal() const { return _orientation == BlockOrientation::Horizontal; }

    // True when the two blocks share at least one cell; touching is not intersecting.
    bool Intersects(const Block& other) const;

    // XOR of the four fields, the orientation as its integer value.
    constexpr std::int32_t GetHashCode() const {
        return _row ^ _col ^ _length ^ static_cast<std::int32_t>(_orientation);
    }

    constexpr bool operator==(const Block&) const = default;

    // "H(row,col,len)" or "V(row,col,len)".
    std::string ToString() const;

private:
    // Computed in 64 bits so that blocks read from hostile level lines cannot overflow.
    static bool IsInRange(std::int64_t x, std::int64_t start, std::int64_t end);

    std::int32_t _row = 0;
    std::int32_t _col = 0;
    std::int32_t _length = 0;
    BlockOrientation::Orientation _orientation = BlockOrientation::Horizontal;
};

}  // namespace vexlo::core

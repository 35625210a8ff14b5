// Block overlap test and text form.
#include "core/Block.h"

namespace vexlo::core {

// Tests whether two blocks overlap by comparing inclusive cell intervals instead of walking cells,
// and writes a block as text. Both ends belong to an interval: a block of length 2 at column 3
// covers 3 to 4.
bool Block::IsInRange(std::int64_t x, std::int64_t start, std::int64_t end) {
    return start <= x && x <= end;
}

bool Block::Intersects(const Block& other) const {
    const std::int64_t tFirst = IsHorizontal() ? _col : _row;
    const std::int64_t tLast = tFirst + _length - 1;
    const std::int64_t oFirst = other.IsHorizontal() ? other._col : other._row;
    const std::int64_t oLast = oFirst + other._length - 1;

    if (IsHorizontal() == other.IsHorizontal()) {
        const bool sameLine = IsHorizontal() ? _row == other._row : _col == other._col;
        if (!sameLine) return false;
        // Tests in both directions are needed for containment: with this block on 0 to 5 and the
        // other on 2 to 3, only the last two succeed.
        return IsInRange(tFirst, oFirst, oLast) || IsInRange(tLast, oFirst, oLast) ||
               IsInRange(oFirst, tFirst, tLast) || IsInRange(oLast, tFirst, tLast);
    }
    if (!IsHorizontal()) {  // this vertical, other horizontal
        return IsInRange(other._row, tFirst, tLast) && IsInRange(_col, oFirst, oLast);
    }
    return IsInRange(_row, oFirst, oLast) && IsInRange(other._col, tFirst, tLast);
}

std::string Block::ToString() const {
    return std::string(IsHorizontal() ? "H(" : "V(") + std::to_string(_row) + "," +
           std::to_string(_col) + "," + std::to_string(_length) + ")";
}

}  // namespace vexlo::core

// Block types of level pieces and the occupancy cells of each type.
#include "levels/BlockType.h"

namespace vexlo::levels {

// The index matters only for a 2x1 piece: at 0 it gives type 1, at any later index type 2. Shapes
// outside the list, such as 2x2, also end as 2.
std::int32_t BlockType::Of(const Piece& piece, std::size_t index) {
    if (piece._w == 2 && piece._h == 1) return index == 0 ? 1 : 2;
    if (piece._w == 1 && piece._h == 2) return 3;
    if (piece._w == 3 && piece._h == 1) return 4;
    if (piece._w == 1 && piece._h == 3) return 5;
    return 2;
}

std::vector<std::pair<std::int64_t, std::int64_t>> BlockType::Cells(std::int32_t type,
                                                                    std::int32_t x,
                                                                    std::int32_t y) {
    std::int32_t across = 1;
    std::int32_t up = 1;
    switch (type) {
        case 1:
        case 2:
            across = 2;
            break;
        case 3:
            up = 2;
            break;
        case 4:
            across = 3;
            break;
        case 5:
            up = 3;
            break;
        default:
            break;
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> cells;
    // Cells come column by column, each from the bottom up: type 4 at (1, 2) gives (1, 2), (2, 2),
    // (3, 2), and type 3 there gives (1, 2), (1, 3).
    for (std::int32_t dx = 0; dx < across; ++dx) {
        for (std::int32_t dy = 0; dy < up; ++dy) {
            cells.emplace_back(std::int64_t{x} + dx, std::int64_t{y} + dy);
        }
    }
    return cells;
}

}  // namespace vexlo::levels

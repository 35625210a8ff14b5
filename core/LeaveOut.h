// Which moves of one block a breadth-first expansion may leave out because of the moves that
// made the board, in the block's own line: bit q stands for the block's position q, bit i of a
// Line for cell i of the line. Pure bit arithmetic; PackedDomain says why the boards left out
// were seen.
#pragma once

#include <bit>
#include <cstdint>

namespace vexlo::core {

struct LeaveOut {
    static constexpr std::uint64_t kAll = ~std::uint64_t{0};

    // What one earlier move of another block left in this line: its cells before the move, and
    // every cell it covered on its way.
    struct Line {
        std::uint64_t old = 0;
        std::uint64_t swept = 0;
    };

    std::int32_t length = 0;  // of the block whose moves are tested

    // The positions q the block can slide to from `from` with the other block still where the
    // move left (the slide meets none of its old cells), and after which the move is still free
    // (the block's cells at q meet none of its swept ones).
    std::uint64_t Free(std::int32_t from, const Line& move) const {
        if (move.old == 0 && move.swept == 0) return kAll;  // the move kept off this line
        return Clear(from, move.old) & ~Meeting(move.swept);
    }

    // The positions at which the block covers one of the cells.
    std::uint64_t Meeting(std::uint64_t cells) const {
        std::uint64_t m = cells;
        for (std::int32_t k = 1; k < length; ++k) m |= cells >> k;
        return m;
    }

    // The positions q whose slide from `from` meets none of the cells, which lie to one side
    // of the block at `from`, never under it.
    std::uint64_t Clear(std::int32_t from, std::uint64_t cells) const {
        if (cells == 0) return kAll;
        const std::uint64_t ahead = Meeting(cells) & ~((std::uint64_t{2} << from) - 1);
        const std::uint64_t behind = cells & ((std::uint64_t{1} << from) - 1);
        std::uint64_t r = kAll;
        if (ahead != 0) r &= (std::uint64_t{1} << std::countr_zero(ahead)) - 1;
        if (behind != 0) r &= ~((std::uint64_t{2} << (63 - std::countl_zero(behind))) - 1);
        return r;
    }
};

}  // namespace vexlo::core

// Which moves of one block a breadth-first expansion may leave out because of the move that made
// the board, in the block's own line: bit q stands for the block's position q, bit i of `old`
// and `swept` for cell i of the line. `old` holds the made block's cells before its move, and
// `swept` every cell it covered on its way. Pure bit arithmetic; PackedDomain says why the
// boards left out were seen.
#pragma once

#include <bit>
#include <cstdint>

namespace vexlo::core {

struct LeaveOut {
    static constexpr std::uint64_t kAll = ~std::uint64_t{0};

    std::int32_t length = 0;  // of the block whose moves are tested
    std::uint64_t old = 0;
    std::uint64_t swept = 0;

    // A lower block's moves from `at` that the parent could make too (its slide meets none of
    // the old cells) and after which the made move is still free (its cells there meet none of
    // the swept ones).
    std::uint64_t Commuting(std::int32_t at) const {
        if (old == 0 && swept == 0) return kAll;  // the made move kept off this line
        return Clear(at) & ~Meeting(swept);
    }

    // The moves of the block that made the parent, as slides from `from`, where it stood in the
    // grandparent: the same test. `stuck`: the block (the main one) touched the far edge there
    // and could not slide forward.
    std::uint64_t Reverting(std::int32_t from, bool stuck) const {
        std::uint64_t r = old == 0 && swept == 0 ? kAll : Clear(from) & ~Meeting(swept);
        if (stuck) r &= (std::uint64_t{2} << from) - 1;
        return r;
    }

    // The positions at which the block covers one of the cells.
    std::uint64_t Meeting(std::uint64_t cells) const {
        std::uint64_t m = cells;
        for (std::int32_t k = 1; k < length; ++k) m |= cells >> k;
        return m;
    }

    // The positions q whose slide from `from` meets none of the old cells, which lie to one
    // side of the block at `from`, never under it.
    std::uint64_t Clear(std::int32_t from) const {
        if (old == 0) return kAll;
        const std::uint64_t ahead = Meeting(old) & ~((std::uint64_t{2} << from) - 1);
        const std::uint64_t behind = old & ((std::uint64_t{1} << from) - 1);
        std::uint64_t r = kAll;
        if (ahead != 0) r &= (std::uint64_t{1} << std::countr_zero(ahead)) - 1;
        if (behind != 0) r &= ~((std::uint64_t{2} << (63 - std::countl_zero(behind))) - 1);
        return r;
    }
};

}  // namespace vexlo::core

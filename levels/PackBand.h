// What a shipped level pack must hold: its edge size, level count and band of optimal move
// counts, with an optional rule for its last levels. The table of the seven packs lives here so
// the checker and its tests read the same numbers. Pure data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vexlo::levels {

struct PackBand {
    std::int32_t index = 0;
    std::int32_t edge = 6;
    std::size_t levels = 0;
    std::int32_t minMoves = 0;
    std::int32_t maxMoves = 0;   // 0: no upper bound
    std::size_t tailLevels = 0;  // the last tailLevels levels need at least tailMinMoves
    std::int32_t tailMinMoves = 0;

    // The text resource name, "vexlo/3".
    std::string Name() const { return "vexlo/" + std::to_string(index); }

    // Board row (from the top) of the exit opening and so of the main block: 2 on 6x6, 3 on 7x7.
    static constexpr std::int32_t ExitRow(std::int32_t edge) { return (edge - 1) / 2; }

    // The seven packs the game ships, by index.
    static const std::vector<PackBand>& Shipped() {
        static const std::vector<PackBand> packs{
            {.index = 0, .edge = 6, .levels = 100, .minMoves = 3, .maxMoves = 10},
            {.index = 1, .edge = 6, .levels = 100, .minMoves = 10, .maxMoves = 18},
            {.index = 2, .edge = 6, .levels = 100, .minMoves = 18, .maxMoves = 26},
            {.index = 3, .edge = 6, .levels = 100, .minMoves = 26, .maxMoves = 34},
            {.index = 4,
             .edge = 6,
             .levels = 100,
             .minMoves = 34,
             .tailLevels = 10,
             .tailMinMoves = 40},
            {.index = 5, .edge = 7, .levels = 50, .minMoves = 8, .maxMoves = 25},
            {.index = 6,
             .edge = 7,
             .levels = 50,
             .minMoves = 30,
             .tailLevels = 10,
             .tailMinMoves = 40},
        };
        return packs;
    }
};

}  // namespace vexlo::levels

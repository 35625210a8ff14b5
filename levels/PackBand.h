// The table of the seven level packs the game ships, the one place their numbers live: each
// pack's edge size, level count, band of optimal move counts (with an optional rule for its
// last levels), the language text key of its display name and the version of its levels. The
// game's level counts (state::GameData::totalLevel) come from it, the pack checker holds the
// pack files to it, and a test holds the language texts to its name keys. Pure data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vexlo::levels {

struct PackBand {
    std::int32_t index = 0;
    std::int32_t edge = 6;
    std::size_t levels = 0;
    std::int32_t minMoves = 0;
    std::int32_t maxMoves = 0;   // 0: no upper bound
    std::size_t tailLevels = 0;  // the last tailLevels levels need at least tailMinMoves
    std::int32_t tailMinMoves = 0;
    const char* nameKey = "";  // language text of the display name ("pack0")
    // Raised whenever the pack's levels change: the solved marks and best moves the game saved
    // for the old levels are then dropped (state::GameManager). 1 is the first version.
    std::int32_t version = 1;

    // The text resource name, "vexlo/3".
    std::string Name() const { return "vexlo/" + std::to_string(index); }

    // Board row (from the top) of the exit opening and so of the main block: 2 on 6x6, 3 on 7x7.
    static constexpr std::int32_t ExitRow(std::int32_t edge) { return (edge - 1) / 2; }

    // The seven packs the game ships, by index (kShippedPacks).
    static std::span<const PackBand> Shipped();
};

inline constexpr auto kShippedPacks = std::to_array<PackBand>({
    {.index = 0, .edge = 6, .levels = 100, .minMoves = 3, .maxMoves = 10, .nameKey = "pack0"},
    {.index = 1, .edge = 6, .levels = 100, .minMoves = 10, .maxMoves = 18, .nameKey = "pack1"},
    {.index = 2, .edge = 6, .levels = 100, .minMoves = 18, .maxMoves = 26, .nameKey = "pack2"},
    {.index = 3, .edge = 6, .levels = 100, .minMoves = 26, .maxMoves = 34, .nameKey = "pack3"},
    {.index = 4,
     .edge = 6,
     .levels = 100,
     .minMoves = 34,
     .tailLevels = 10,
     .tailMinMoves = 40,
     .nameKey = "pack4"},
    {.index = 5, .edge = 7, .levels = 50, .minMoves = 8, .maxMoves = 25, .nameKey = "pack5"},
    {.index = 6,
     .edge = 7,
     .levels = 50,
     .minMoves = 30,
     .tailLevels = 10,
     .tailMinMoves = 55,
     .nameKey = "pack6",
     .version = 2},
});

inline std::span<const PackBand> PackBand::Shipped() {
    return kShippedPacks;
}

// The level count of every shipped pack, by index.
constexpr std::array<std::int32_t, kShippedPacks.size()> ShippedLevelCounts() {
    std::array<std::int32_t, kShippedPacks.size()> counts{};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        counts[i] = static_cast<std::int32_t>(kShippedPacks[i].levels);
    }
    return counts;
}

// The language text key of a shipped pack's name; "" for an index outside the packs.
constexpr const char* PackNameKey(int index) {
    return index >= 0 && static_cast<std::size_t>(index) < kShippedPacks.size()
               ? kShippedPacks[static_cast<std::size_t>(index)].nameKey
               : "";
}

}  // namespace vexlo::levels

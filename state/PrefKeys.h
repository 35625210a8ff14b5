// Every preference key the game stores, in one table. Keys are the stored file's names: never
// change their texts, or saved progress is lost.
#pragma once

#include <string>
#include <string_view>

namespace vexlo::state {

struct PrefKeys {
    // 1 when level `level` (0-based) of pack `pack` has been won.
    static std::string LevelWon(int pack, int level) {
        return "vexlo_" + std::to_string(pack) + "_" + std::to_string(level);
    }
    // One more than the highest level won in the pack; never lowered.
    static std::string LevelPassed(int pack) { return "levelPassed" + std::to_string(pack); }
    // Fewest moves with which the level was won; absent until the first win.
    static std::string BestMoves(int pack, int level) {
        return "session" + std::to_string(pack) + "_level" + std::to_string(level);
    }
    // The version of the pack's levels (levels::PackBand::version) its solved marks and best
    // moves belong to; absent: 1, the version before versions were stored.
    static std::string PackVersion(int pack) { return "packVersion" + std::to_string(pack); }
    static constexpr const char* kTipRemain = "tipRemain";  // hints left, default 3
    static constexpr const char* kLanguageIndex =
        "LanguageIndex";                            // 0 first language, 1 Vietnamese
    static constexpr const char* kSound = "sound";  // 1 = music off
    static constexpr const char* kSfx = "sfx";      // 1 = sound effects off
    static constexpr const char* kLastTimeWatchVideo = "LastTimeWatchVideo";  // date-time text
    static constexpr const char* kCountWatchAds = "CountWatchAds";  // rewarded videos this period

    static constexpr int kDefaultTips = 3;

    // Whether the game stores `key`: one of the keys above, for a shipped pack and a level of
    // it, written as the game writes them. The store keeps other keys only within a bound.
    static bool IsGameKey(std::string_view key);
};

}  // namespace vexlo::state

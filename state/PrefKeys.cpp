// Which keys are the game's: the fixed ones, and the per-pack and per-level ones spelled as the
// game spells them (decimal without leading zeros) for a pack and level that exist.
#include "state/PrefKeys.h"

#include <charconv>
#include <optional>

#include "state/GameData.h"

namespace vexlo::state {

namespace {

// A number as std::to_string writes it (no sign, no leading zero); none for anything else.
std::optional<int> Decimal(std::string_view text) {
    if (text.empty() || text.size() > 4 || text.front() < '0' || text.front() > '9' ||
        (text.size() > 1 && text.front() == '0')) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsPack(std::optional<int> pack) {
    return pack && *pack < GameData::kPackCount;
}

bool IsLevel(std::optional<int> pack, std::optional<int> level) {
    return IsPack(pack) && level && *level < GameData::totalLevel[static_cast<std::size_t>(*pack)];
}

// "<prefix><pack><middle><level>", e.g. "vexlo_3_41" or "session3_level41".
bool IsLevelKey(std::string_view key, std::string_view prefix, std::string_view middle) {
    if (!key.starts_with(prefix)) return false;
    key.remove_prefix(prefix.size());
    const std::size_t split = key.find(middle);
    if (split == std::string_view::npos) return false;
    return IsLevel(Decimal(key.substr(0, split)), Decimal(key.substr(split + middle.size())));
}

}  // namespace

bool PrefKeys::IsGameKey(std::string_view key) {
    for (const char* fixed :
         {kTipRemain, kLanguageIndex, kSound, kSfx, kLastTimeWatchVideo, kCountWatchAds}) {
        if (key == fixed) return true;
    }
    if (key.starts_with("levelPassed")) return IsPack(Decimal(key.substr(11)));
    if (key.starts_with("packVersion")) return IsPack(Decimal(key.substr(11)));
    return IsLevelKey(key, "vexlo_", "_") || IsLevelKey(key, "session", "_level");
}

}  // namespace vexlo::state

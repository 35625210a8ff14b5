// Where the online services are and what they are called: the settings file settings.json
// beside the preferences, which the command line may override field by field. Every field is
// text of at most kMaxFieldBytes; an empty field means the built-in default (no database
// endpoint: fully offline). The player's name is 1 to kMaxPlayerNameChars characters of
// printable text. A missing file is all defaults; a bad file or value is logged and ignored,
// never fatal. Depends on files/, nlohmann-json, JsonParse and Log.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vexlo::platform::online {

struct ServiceSettings {
    static constexpr const char* kFileName = "settings.json";
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    // Room for any address or identifier; a longer value is refused.
    static constexpr std::size_t kMaxFieldBytes = 2048;
    // What the leaderboard's panel shows in its width, in at most two lines.
    static constexpr std::size_t kMaxPlayerNameChars = 20;

    std::string databaseUrl;  // the realtime database's root; empty: offline
    std::string pushPath;     // database child the push messages arrive under; empty: "messages"
    std::string adsAppId;     // the ad identifiers; empty: the build's
    std::string adsBannerId;
    std::string adsInterstitialId;
    std::string adsRewardedId;
    std::string leaderboardId;  // empty: the build's
    std::string
        playerName;  // the local leaderboard's player; empty: "You" in the player's language
    std::string reviewLink;     // this game's store page (main menu); empty: the build's
    std::string moreGamesLink;  // the maker's other games (main menu); empty: the build's

    // <dataDir>/settings.json (dataDir as PlayerPrefs resolves it).
    static std::filesystem::path FilePathFor(const std::filesystem::path& dataDir);
    static ServiceSettings Load(const std::filesystem::path& file);
    // The settings of a file's text; `file` names it in the log lines.
    static ServiceSettings Parse(std::string_view text, const std::string& file);
    // Why a player's name is refused; none for 1 to kMaxPlayerNameChars characters of valid
    // UTF-8 with no control character and not blank.
    static std::optional<std::string> PlayerNameProblem(std::string_view name);
    // Every non-empty field of `over` replaces this one's.
    void OverrideWith(const ServiceSettings& over);
};

}  // namespace vexlo::platform::online

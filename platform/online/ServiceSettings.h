// Where the online services are and what they are called: the settings file settings.json
// beside the preferences, which the command line may override field by field. Every field is
// text; an empty field means the built-in default (no database endpoint: fully offline). A
// missing file is all defaults; a bad file or value is logged and ignored, never fatal.
// Depends on nlohmann-json, JsonParse, AtomicFile and Log.
#pragma once

#include <filesystem>
#include <string>

namespace vexlo::platform::online {

struct ServiceSettings {
    static constexpr const char* kFileName = "settings.json";

    std::string databaseUrl;  // the realtime database's root; empty: offline
    std::string pushPath;     // database child the push messages arrive under; empty: "messages"
    std::string adsAppId;     // the ad identifiers; empty: the build's
    std::string adsBannerId;
    std::string adsInterstitialId;
    std::string adsRewardedId;
    std::string leaderboardId;  // empty: the build's
    std::string playerName;     // the local leaderboard's player; empty: "You" in the player's language
    std::string reviewLink;     // this game's store page (main menu); empty: the build's
    std::string moreGamesLink;  // the maker's other games (main menu); empty: the build's

    // <dataDir>/settings.json (dataDir as PlayerPrefs resolves it).
    static std::filesystem::path FilePathFor(const std::filesystem::path& dataDir);
    static ServiceSettings Load(const std::filesystem::path& file);
    // Every non-empty field of `over` replaces this one's.
    void OverrideWith(const ServiceSettings& over);
};

}  // namespace vexlo::platform::online

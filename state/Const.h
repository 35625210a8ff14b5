// Identifiers of outside services that are settings of the build (CMake cache variables
// VEXLO_LEADERBOARD_ID and VEXLO_ADS_*); the settings file and the command line may replace
// them at start. Each is 1 to 128 characters of [A-Za-z0-9~/._:-]. Also the store links of the
// main menu (VEXLO_LINK_REVIEW, VEXLO_LINK_MORE_GAMES; the settings file may replace them),
// which the menu opens only when they are absolute https addresses.
#pragma once

#include <string>

namespace vexlo::state {

struct Const {
    static const char* const kBuildLeaderboardId;
    static const char* const kBuildAdsAppId;
    static const char* const kBuildAdsBannerId;
    static const char* const kBuildAdsInterstitialId;
    static const char* const kBuildAdsRewardedId;
    static const char* const kBuildReviewLink;     // empty: none
    static const char* const kBuildMoreGamesLink;  // empty: none

    // The board the number of solved levels is reported to; may be replaced at start.
    static inline std::string LEADER_BOARD_ID = kBuildLeaderboardId;
    // The links the main menu offers; may be replaced at start.
    static inline std::string LINK_REVIEW = kBuildReviewLink;
    static inline std::string LINK_MORE_GAMES = kBuildMoreGamesLink;
};

}  // namespace vexlo::state

// The build's service identifiers (compile definitions of this file only).
#include "state/Const.h"

#include "platform/runtime/Engine.h"

namespace vexlo::state {

const char* const Const::kBuildLeaderboardId = VEXLO_LEADERBOARD_ID;
const char* const Const::kBuildAdsAppId = VEXLO_ADS_APP_ID;
const char* const Const::kBuildAdsBannerId = VEXLO_ADS_BANNER_ID;
const char* const Const::kBuildAdsInterstitialId = VEXLO_ADS_INTERSTITIAL_ID;
const char* const Const::kBuildAdsRewardedId = VEXLO_ADS_REWARDED_ID;
const char* const Const::kBuildReviewLink = VEXLO_LINK_REVIEW;
const char* const Const::kBuildMoreGamesLink = VEXLO_LINK_MORE_GAMES;

namespace {

// A replaced identifier belongs to the live engine: the next one starts from the build's.
[[maybe_unused]] const bool kResetWithEngine = platform::Engine::AddStaticReset([] {
    Const::LEADER_BOARD_ID = Const::kBuildLeaderboardId;
    Const::LINK_REVIEW = Const::kBuildReviewLink;
    Const::LINK_MORE_GAMES = Const::kBuildMoreGamesLink;
});

}  // namespace

}  // namespace vexlo::state

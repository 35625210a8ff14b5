// A won level reaches the services: one interstitial chance for the ads component and the
// solved-level count reported to the leaderboard once the player is signed in.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "flow/FlowRig.h"
#include "flow/WinPanel.h"
#include "platform/ads/HouseAds.h"
#include "platform/online/Leaderboard.h"
#include "platform/online/OnlineServices.h"
#include "play/GameController.h"
#include "services/AdManager.h"
#include "state/GameData.h"
#include "state/GameManager.h"

namespace vexlo::flow {
namespace {

// Signed in from the start; records the scores reported to it.
class RecordingLeaderboard final : public platform::online::Leaderboard {
  public:
    std::vector<std::int64_t> scores;

    bool IsAuthenticated() const override { return true; }
    void Authenticate(Done done) override {
        if (done) done(true);
    }
    void LoadFriends(Names) override {}
    void LoadAchievements(Names) override {}
    void LoadAchievementDescriptions(Names) override {}
    void ReportScore(std::int64_t score, const std::string&, Done) override {
        scores.push_back(score);
    }
    void ReportProgress(const std::string&, double, Done) override {}
    void ShowLeaderboardUI() override {}
    void ShowAchievementsUI() override {}
};

TEST(WinServices, EachWinIsOneInterstitialChanceAndReportsTheSolvedCount) {
    // The services outlive the engine's scenes, as in a run.
    RecordingLeaderboard board;
    std::unique_ptr<platform::ads::HouseAds> ads;
    testing::FlowRig rig;
    ads = std::make_unique<platform::ads::HouseAds>(*rig.engine);
    platform::online::OnlineServices& services =
        platform::online::OnlineServices::Install(*rig.engine);
    services.ads = ads.get();
    services.leaderboard = &board;
    state::GameManager& manager = state::GameManager::getInstance();
    manager.isAuthored = true;
    rig.OpenLevel("btneasy", 0);
    auto& adManager =
        rig.engine->scenes.CreateGameObject("Services").AddComponent<services::AdManager>();
    const int before = adManager.countToShowInterstital;

    play::GameController::Instance()->LevelClear();
    rig.engine.Frames(1);

    EXPECT_EQ(adManager.countToShowInterstital, before + 1);
    ASSERT_EQ(board.scores.size(), 1u);
    EXPECT_EQ(board.scores[0], state::GameData::getInstance().bestScore);
    EXPECT_EQ(board.scores[0], 1);
    manager.isAuthored = false;
}

}  // namespace
}  // namespace vexlo::flow

// The game's leaderboard calls on the local leaderboard: nothing before sign-in, the count after.
#include <gtest/gtest.h>

#include "platform/online/LeaderboardScreen.h"
#include "platform/online/LeaderboardStore.h"
#include "platform/online/LocalLeaderboard.h"
#include "services/ServicesRig.h"
#include "state/Const.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "support/TempDir.h"

namespace vexlo::services {
namespace {

using platform::online::LeaderboardStore;
using platform::online::LocalLeaderboard;

TEST(LeaderboardTest, ReportsOnlyOnceSignedInAndShowsTheBoard) {
    platform::test::TempDir dir;
    testing::ServicesRig rig;
    LeaderboardStore store(dir.Path() / LeaderboardStore::kFileName);
    LocalLeaderboard board(*rig.engine, store, state::Const::LEADER_BOARD_ID, "Ann");
    rig.services->ticks.push_back([&] { board.Tick(); });
    state::GameManager& gm = state::GameManager::getInstance();
    gm.isAuthored = false;
    state::GameData::getInstance().bestScore = 12;

    gm.submitGameCenter(&board);  // a won level while not signed in
    gm.ShowLeaderboard(&board);
    EXPECT_FALSE(rig.log.Contains("submitting score..."));
    EXPECT_EQ(store.Find(state::Const::LEADER_BOARD_ID), nullptr);
    EXPECT_EQ(rig.engine->scenes.Find(platform::online::LeaderboardScreen::kObjectName), nullptr);

    gm.initGameCenter(&board);
    rig.Run(0.2);
    EXPECT_TRUE(gm.isAuthored);
    ASSERT_NE(store.Find(state::Const::LEADER_BOARD_ID), nullptr);
    EXPECT_EQ(store.Find(state::Const::LEADER_BOARD_ID)->best, 12);
    gm.ShowLeaderboard(&board);
    EXPECT_NE(rig.engine->scenes.Find(platform::online::LeaderboardScreen::kObjectName), nullptr);
    EXPECT_TRUE(rig.Press("btnCloseLeaderboard"));

    LeaderboardStore reread(dir.Path() / LeaderboardStore::kFileName);
    ASSERT_NE(reread.Find(state::Const::LEADER_BOARD_ID), nullptr);
    EXPECT_EQ(reread.Find(state::Const::LEADER_BOARD_ID)->recent.size(), 1u);
    gm.isAuthored = false;
}

TEST(LeaderboardTest, CorruptStoreIsSetAsideAndAFreshBoardStarts) {
    platform::test::TempDir dir;
    const auto file = dir.Path() / LeaderboardStore::kFileName;
    { std::ofstream(file) << "{\"b\": {\"best\": \"x\", \"recent\": [1, {\"score\": 3, \"date\": 5}]}}"; }
    LeaderboardStore readable(file);
    ASSERT_NE(readable.Find("b"), nullptr);
    EXPECT_EQ(readable.Find("b")->best, 0);
    ASSERT_EQ(readable.Find("b")->recent.size(), 1u);
    EXPECT_EQ(readable.Find("b")->recent[0].score, 3);
    { std::ofstream(file) << "{not json"; }
    platform::Log::Capture log;
    LeaderboardStore fresh(file);
    EXPECT_EQ(fresh.Find("b"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt"));
    EXPECT_TRUE(log.Contains("was set aside"));
}

}  // namespace
}  // namespace vexlo::services

// While the editor's test level is played (GameData.isTesting) a clear goes to the test view's
// listener on "testCube", or is only logged: the game scene controller never sees it, and the
// move counter and the progress store nothing. Once testing ends a win reaches the controller.
#include <gtest/gtest.h>

#include "BoardRig.h"
#include "state/GameData.h"

namespace vexlo::play {
namespace {

using state::GameData;
using testing::BoardRig;
using testing::WinRecorder;
namespace lines = testing::lines;

void PlayTheExampleToTheExit(BoardRig& rig) {
    rig.Build(lines::kExample);
    rig.Swipe(1, 0, -2);
    rig.Swipe(0, 5, 0);
}

void ExpectNothingStored(BoardRig& rig) {
    for (const char* key : {"session0_level0", "vexlo_0_0", "levelPassed0"}) {
        EXPECT_FALSE(rig.engine->prefs.HasKey(key)) << key;
    }
}

TEST(TestLevelWin, GoesToTheTestViewAndStoresNothing) {
    BoardRig rig;
    auto& testView = rig.engine->scenes.CreateGameObject("testCube").AddComponent<WinRecorder>();
    GameData& data = GameData::getInstance();
    data.isTesting = true;
    data.testData = nlohmann::json::parse(lines::kExample);
    PlayTheExampleToTheExit(rig);
    EXPECT_EQ(testView.wins, 1);
    EXPECT_EQ(rig.win->wins, 0);
    // What a game scene controller's win would do, if one were reached anyway.
    rig.moves->SaveMove();
    data.RecordWin(rig.engine->prefs, 0, 0);
    rig.engine.Frames(1);
    ExpectNothingStored(rig);
    EXPECT_TRUE(rig.log.Contains("Test level: no best move stored"));

    data.isTesting = false;  // the editor scene is gone
    PlayTheExampleToTheExit(rig);
    EXPECT_EQ(testView.wins, 1);
    EXPECT_EQ(rig.win->wins, 1);
}

TEST(TestLevelWin, WithoutATestViewIsOnlyLogged) {
    BoardRig rig;
    GameData& data = GameData::getInstance();
    data.isTesting = true;
    data.testData = nlohmann::json::parse(lines::kExample);
    PlayTheExampleToTheExit(rig);
    EXPECT_EQ(rig.win->wins, 0);
    EXPECT_TRUE(rig.log.Contains("Test level cleared; no test view takes the win"));
    EXPECT_FALSE(rig.log.Contains("no game scene controller takes the win"));
    ExpectNothingStored(rig);
}

}  // namespace
}  // namespace vexlo::play

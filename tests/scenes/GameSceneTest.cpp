// The "Game" scene as the game loads it: its named objects, the level starting from GameData,
// the win moving on (and across packs), a refused level leaving the player on the one shown,
// and the undo button through real pointer events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/InputStack.h"
#include "flow/MainScript.h"
#include "flow/ManagerStateGame.h"
#include "frontend/SoundManager.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/BoardRig.h"
#include "play/GameController.h"
#include "scenes/GameScene.h"
#include "state/GameData.h"

namespace vexlo::scenes {
namespace {

using platform::Vector2;
using play::GameController;
using state::GameData;

// Main block alone in row 2, free to leave; one move clears it.
const std::string kOpen = R"({"b":[{"x":0,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})";
// Main block (2,0) with a vertical block right of it and a horizontal one below.
const std::string kTwoBlocks =
    R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":3,"y":3,"w":1,"h":2},{"x":0,"y":0,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})";

// The real "Game" scene on the board tests' rig: the scene builds its own camera and board.
class GameSceneRig : public play::testing::PlayRig {
  public:
    GameSceneRig() { RegisterGameScene(*engine); }

    // Loads the scene on that level and runs until it is built and labelled.
    void Open(int pack, int level) {
        GameData::difficulty = pack;
        GameData::getInstance().cLevel = level;
        engine->scenes.LoadScene(kGameSceneName);
        engine.Frames(4);
    }
    std::string TextOf(const char* name) {
        const platform::GameObject* o = engine->scenes.Find(name);
        const auto* t = o ? o->GetComponent<platform::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    void WinAndWait() {
        GameController::Instance()->LevelClear();
        engine.Frames(40);
    }
    Vector2 ScreenCentre(const char* name) {
        const auto* rect = engine->scenes.Find(name)->GetComponent<platform::RectTransform>();
        const auto corners = rect->GetScreenCorners();
        return ((*corners)[0] + (*corners)[2]) * 0.5f;
    }
};

TEST(GameScene, HoldsTheObjectsTheBoardAndLaterScreensFindByName) {
    GameSceneRig rig;
    rig.WritePack(0, {kTwoBlocks});
    rig.Open(0, 0);
    for (const char* name :
         {"Main Camera", "all_game",       "vexlo",          "gridContainerori", "gridContainer",
          "chessboard",  "topleftPositon", "GameController", "HintArrow",        "lb_level",
          "lb_pack",     "lb_moves",       "bestBox",        "lb_best",          "btnUndo",
          "btnRetry",    "btnPause",       "btnTip",         "lb_ins",           "panelWin",
          "bg",          "winTitleText",   "btnBack",        "btnConti",         "btnWinRetry",
          "PausePanel",  "bgPause",        "btnContinue",    "btnReplay",        "btnQuit",
          "mask",        "SoundManager",   "notiPanel",      "popupPanel",       "buttonPopup"}) {
        EXPECT_NE(rig.engine->scenes.Find(name), nullptr) << name;
    }
    const platform::Camera* camera = platform::Camera::main(*rig.engine);
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->orthographicSize, 5 * 0.625f / 0.5625f, 1e-4);  // 720x1280
    ASSERT_EQ(GameController::gameObjs.size(), 3u);
    EXPECT_EQ(rig.TextOf("lb_level"), "Lv.1");
    // Every block draws once: its own picture; the builder's copy under it stays hidden.
    for (const auto& block : GameController::gameObjs) {
        int drawn = 0;
        for (const auto* r : block->GetComponentsInChildren<platform::SpriteRenderer>(true))
            drawn += r->enabled() ? 1 : 0;
        EXPECT_EQ(drawn, 1) << block->name;
    }
    // The cell the builder measured matches the board's own layout.
    EXPECT_NEAR(GameData::getInstance().tileWidth, 0.76f, 1e-4);
}

TEST(GameScene, RunAloneItPlaysTheLevelAndAWinOpensThePanel) {
    GameSceneRig rig;
    rig.WritePack(0, std::vector<std::string>(100, kOpen));
    rig.Open(0, 99);
    EXPECT_EQ(rig.TextOf("lb_level"), "Lv.100");
    rig.WinAndWait();
    EXPECT_TRUE(rig.log.Contains("Level won: pack 0 level 99"));
    EXPECT_EQ(rig.engine->prefs.GetInt("vexlo_0_99", 0), 1);
    EXPECT_EQ(rig.engine->prefs.GetInt("levelPassed0", 0), 100);
    EXPECT_TRUE(rig.engine->scenes.Find("panelWin")->activeSelf());
    EXPECT_FALSE(rig.engine->scenes.Find("btnConti")->activeSelf());  // the pack's last level
    EXPECT_EQ(flow::ManagerStateGame::CurrentState,
              flow::ManagerStateGame::GameState::CompletedLevel);
    EXPECT_TRUE(GameData::getInstance().isLock);
}

TEST(GameScene, ALevelThatCannotBeBuiltSaysSoAndStoresNothing) {
    GameSceneRig rig;
    rig.WritePack(0, {kOpen, R"({"b":[{"x":0,)"});
    rig.Open(0, 1);
    EXPECT_TRUE(rig.log.Contains("Level not started: vexlo/0 line 2 (level 1)"));
    EXPECT_TRUE(rig.log.Contains("The level cannot be played"));
    EXPECT_TRUE(GameController::gameObjs.empty());
    EXPECT_FALSE(rig.engine->prefs.HasKey("vexlo_0_1"));
}

TEST(GameScene, PackSixHasNoHintButtonAndTheOthersShowTheTipCount) {
    GameSceneRig rig;
    rig.WritePack(6, {kOpen});
    rig.Open(6, 0);
    EXPECT_FALSE(rig.engine->scenes.Find("btnTip")->activeSelf());
    GameData::difficulty = 2;
    GameData::getInstance().tipRemain = 5;
    auto* main = flow::MainScript::Instance.get();
    ASSERT_NE(main, nullptr);
    main->refreshView();
    EXPECT_TRUE(rig.engine->scenes.Find("btnTip")->activeSelf());
    EXPECT_EQ(rig.TextOf("count"), "5");
}

TEST(GameScene, UndoButtonIsIgnoredWhileLockedAndClicksOtherwise) {
    GameSceneRig rig;
    rig.WritePack(0, {kTwoBlocks});
    rig.Open(0, 0);
    const core::Block start = rig.Live(2);
    rig.Swipe(2, 1, 0);
    const core::Block moved = rig.Live(2);
    ASSERT_NE(moved, start);
    const auto click = frontend::SoundManager::Instance->clickAudioClip;

    flow::InputStack::Token held = flow::InputStack::Shared().Take({.name = "a panel"});
    rig.Tap(rig.ScreenCentre("btnUndo"));
    EXPECT_EQ(rig.Live(2), moved);
    EXPECT_EQ(rig.device.Count(click), 0);

    held.Release();
    rig.Tap(rig.ScreenCentre("btnUndo"));
    EXPECT_EQ(rig.Live(2), start);
    EXPECT_EQ(rig.device.Count(click), 1);
    EXPECT_EQ(rig.TextOf("lb_moves"), "0");
}

}  // namespace
}  // namespace vexlo::scenes

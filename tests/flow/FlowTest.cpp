// The flow screens together, driven by pointer events and the back key: the win panel and its
// lock, the leave slide, the grid's colours, locks and unavailable levels, page dots, and the
// state machine's back key.
#include <gtest/gtest.h>

#include "flow/FlowRig.h"
#include "flow/SlideRoot.h"
#include "flow/WinPanel.h"
#include "frontend/PanelMain.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "play/GameController.h"

namespace vexlo::flow {
namespace {

using state::GameData;
using testing::FlowRig;
using GameState = ManagerStateGame::GameState;

// The tile must carry an Image itself, since children are not searched. An unknown name is not
// reported as it is in Tap: Find's result is used straight away.
platform::Color ColourOf(FlowRig& rig, const std::string& tile) {
    return rig.Find(tile)->GetComponent<platform::Image>()->color;
}

// A lock is hidden by disabling its Image, so the enabled flag of that component is read here and
// not whether the object is active.
bool LockShown(FlowRig& rig, const std::string& tile) {
    return rig.Find(tile)->FindChild("lock")->GetComponent<platform::Image>()->enabled();
}

// Clears the level directly, without playing a move, so the move count of the win stays 0. The
// single frame leaves the win panel at the start of its growth, so a test that wants its buttons
// must let time pass first.
void Win(FlowRig& rig) {
    play::GameController::Instance()->LevelClear();
    rig.engine.Frames(1);
}

TEST(Flow, AWinLocksInputUntilThePanelHasClosedAndItsButtonsWaitForItToOpen) {
    FlowRig rig;
    rig.OpenLevel("btneasy", 0);
    ASSERT_EQ(rig.State(), GameState::GamePlay);
    Win(rig);
    GameData& data = GameData::getInstance();
    EXPECT_TRUE(data.isWin);
    EXPECT_TRUE(data.isLock);
    EXPECT_EQ(rig.State(), GameState::CompletedLevel);
    // The 0 in the key is the pack. Clearing level index 0 raises the stored value to 1, which the
    // default of 0 cannot imitate.
    EXPECT_EQ(rig.engine->prefs.GetInt("levelPassed0", 0), 1);
    rig.Tap("btnBack");  // the panel is still growing: ignored
    rig.Tap("btnWinRetry");
    EXPECT_EQ(rig.State(), GameState::CompletedLevel);
    rig.Tap("btnPause");  // under the win panel: the lock holds
    EXPECT_FALSE(rig.Find("PausePanel")->activeSelf());
    // Half a second is enough for the panel to open, and from then on its buttons take presses.
    rig.Seconds(0.5);
    rig.Tap("btnConti");
    rig.Tap("btnConti");  // a second press while it closes does not skip a level
    rig.Seconds(0.6);
    // Levels count from 0 here and from 1 on screen: one step goes from index 0 to 1, shown as
    // "Lv.2". Had both presses counted, this would be 2 and "Lv.3".
    EXPECT_EQ(data.cLevel, 1);
    EXPECT_FALSE(data.isLock);
    EXPECT_EQ(rig.TextOf("lb_level"), "Lv.2");
    EXPECT_EQ(rig.State(), GameState::GamePlay);
    EXPECT_FALSE(play::GameController::gameObjs.empty());
}

TEST(Flow, TheLastLevelOfAPackHasNoContinue) {
    FlowRig rig;
    rig.OpenMenus();
    // With 49 levels passed, index 49 is the next one to play, so the button level50 is unlocked.
    // It is also the last of this pack, which has 50 levels.
    GameData::getInstance().levelPass[5] = 49;
    rig.Tap("btnStart");
    rig.Seconds(0.6);
    rig.Tap("btnclassic7x7");
    rig.Seconds(0.6);
    rig.Tap("level50");
    rig.Seconds(0.7);
    Win(rig);
    rig.Seconds(0.5);
    EXPECT_FALSE(rig.Find("btnConti")->activeSelf());
    EXPECT_TRUE(rig.Find("btnBack")->activeSelf());
}

TEST(Flow, QuitSlidesBackAndTheStateChangesOnlyWhenTheSlideEnds) {
    FlowRig rig;
    rig.OpenLevel("btneasy", 0);
    rig.Tap("btnPause");
    rig.Seconds(0.3);
    rig.Tap("btnQuit");
    EXPECT_TRUE(play::GameController::gameObjs.empty());  // the board empties at once
    rig.Seconds(0.6);
    // The board is already empty, but the state must hold until the screens have come to rest. At
    // 0.6 s the slide is still running; the further 0.4 s below takes it past its end.
    EXPECT_EQ(rig.State(), GameState::GamePlay);
    rig.Tap("btnRetry");  // locked during the slide
    EXPECT_TRUE(play::GameController::gameObjs.empty());
    rig.Seconds(0.4);
    EXPECT_EQ(rig.State(), GameState::LevelSelection);
    EXPECT_FALSE(GameData::getInstance().isLock);
    EXPECT_NEAR(rig.Find("all_level")->transform().localPosition.x, 0, 1e-3);
}

// The window turns landscape half way through the slide from the main menu: the level selection
// still lands in view and the menu one new width to the left, not one old width (inside the
// wider view).
TEST(Flow, AResizeDuringTheSlideLeavesEveryScreenInItsPlace) {
    FlowRig rig;
    rig.OpenMenus();
    rig.Tap("btnStart");
    rig.Seconds(0.25);
    rig.engine->SetScreenSize({1280, 720});
    rig.Seconds(0.5);
    ASSERT_EQ(rig.State(), GameState::LevelSelection);
    platform::GameObject* level = rig.Find("all_level");
    platform::GameObject* menu = rig.Find("all_mainMenu");
    // Read after the resize, so the places below are checked against the new width: menu, level
    // selection and game stand side by side at -span, 0 and +span.
    const float span = SlideRoot::Span(menu).x;
    ASSERT_GT(span, 1280);  // the canvas is wider now
    EXPECT_NEAR(level->transform().localPosition.x, 0, 0.5f);
    EXPECT_NEAR(menu->transform().localPosition.x, -span, 0.5f);
    EXPECT_NEAR(rig.Find("all_game")->transform().localPosition.x, span, 0.5f);
    EXPECT_FALSE(GameData::getInstance().isLock);
}

TEST(Flow, TheGridColoursSolvedNextAndOtherLevelsAndLocksTheRest) {
    FlowRig rig;
    rig.OpenLevel("btneasy", 0);
    Win(rig);
    rig.Seconds(0.5);
    rig.Tap("btnBack");
    rig.Seconds(1.0);
    ASSERT_EQ(rig.State(), GameState::LevelSelection);
    // One level passed gives one tile of each kind: level1 is solved, level2 is next and open,
    // level3 is neither and stays locked.
    EXPECT_EQ(ColourOf(rig, "level1"), LevelMenu::kSolvedColor);
    EXPECT_EQ(ColourOf(rig, "level2"), LevelMenu::kNextColor);
    EXPECT_EQ(ColourOf(rig, "level3"), LevelMenu::kOtherColor);
    EXPECT_FALSE(LockShown(rig, "level2"));
    EXPECT_TRUE(LockShown(rig, "level3"));
    rig.Tap("level3");
    rig.Seconds(0.7);
    EXPECT_EQ(rig.State(), GameState::LevelSelection);
    // The pars become ready independently of the grid, so the test waits for them and then runs
    // two frames for the menu to show them.
    ASSERT_TRUE(ParTable::Shared().WaitForPack(0, std::chrono::seconds(20)));
    rig.engine.Frames(2);
    EXPECT_EQ(rig.TextOf("par1"), "0/3");  // cleared here without a move
    EXPECT_TRUE(rig.Find("parStar1")->activeSelf());
    EXPECT_FALSE(rig.Find("parStar2")->activeSelf());
}

TEST(Flow, WithoutLocksEveryLevelIsPlayable) {
    FlowRig rig;
    rig.OpenMenus();
    // The menu instance exists only once the scene is loaded, and the flag has to be set before
    // the grid is opened.
    LevelMenu::Instance->enableLock = false;
    rig.Tap("btnStart");
    rig.Seconds(0.6);
    rig.Tap("btneasy");
    rig.Seconds(0.6);
    EXPECT_FALSE(LockShown(rig, "level5"));
    rig.Tap("level5");
    rig.Seconds(0.7);
    EXPECT_EQ(rig.State(), GameState::GamePlay);
    EXPECT_EQ(GameData::getInstance().cLevel, 4);
}

TEST(Flow, ASmallPackTakesTheLaterButtonsOutAndALargeOneBringsThemBackInOrder) {
    FlowRig rig;
    rig.OpenMenus();
    LevelMenu& menu = *LevelMenu::Instance;
    // Choosing the pack by hand and refreshing skips the navigation. The small pack comes first,
    // so the large one has to put back buttons that were really taken out.
    GameData::difficulty = 5;
    menu.refreshView();
    // A button taken out loses its parent but can still be found by name.
    EXPECT_EQ(rig.Find("level51")->parent(), nullptr);
    EXPECT_EQ(rig.Find("level50")->parent(), menu.btnParent.get());
    GameData::difficulty = 0;
    menu.refreshView();
    const platform::GameObject* grid = menu.btnParent.get();
    ASSERT_EQ(rig.Find("level51")->parent(), grid);
    // Being back under the grid is not enough: a button added in the wrong place would put the
    // levels out of order.
    EXPECT_EQ(rig.Find("level51")->GetSiblingIndex(), rig.Find("level50")->GetSiblingIndex() + 1);
    EXPECT_EQ(rig.TextOf("level100"), "100");
    EXPECT_EQ(rig.Find("level100")->FindChild("Text")->GetComponent<platform::Text>()->fontSize,
              25);
}

TEST(Flow, AnUnreadablePackOrLevelShowsAsUnavailableAndIgnoresPresses) {
    FlowRig rig;
    // This removes the rig's temporary copy, and it must happen before the menus open and look at
    // the packs.
    std::filesystem::remove(rig.assets / "vexlo/3.txt");
    std::vector<std::string> lines(100, play::testing::lines::kExample);
    // Index 1 is level2. Its text breaks off in the middle of a block while the other 99 lines
    // stay readable, so only that tile may turn unavailable.
    lines[1] = R"({"b":[{"x":0,)";
    rig.WritePack(0, lines);
    rig.OpenMenus();
    rig.Tap("btnStart");
    rig.Seconds(0.6);
    EXPECT_EQ(rig.Find("btnhard")->FindChild("progress")->GetComponent<platform::Text>()->text,
              "Unavailable");
    // With locks on, level2 would refuse the press for being locked, and the test would not show
    // that its unreadable text stops it.
    LevelMenu::Instance->enableLock = false;
    rig.Tap("btneasy");
    ASSERT_TRUE(ParTable::Shared().WaitForPack(0, std::chrono::seconds(20)));
    rig.Seconds(0.6);
    EXPECT_EQ(ColourOf(rig, "level2"), LevelMenu::kUnavailableColor);
    rig.Tap("level2");
    rig.Seconds(0.7);
    EXPECT_EQ(rig.State(), GameState::LevelSelection);
    EXPECT_EQ(rig.TextOf("notiText"), "This level cannot be opened");
    rig.Tap("btnChooseDiff");
    rig.Seconds(0.6);
    // This is the pack whose file was removed. Neither a level button nor the continue button may
    // leave the level selection for it.
    rig.Tap("btnhard");
    rig.Seconds(0.6);
    rig.Tap("level1");
    rig.Seconds(0.7);
    EXPECT_EQ(rig.State(), GameState::LevelSelection);
    rig.Tap("btnContinueLevel");
    rig.Seconds(0.7);
    EXPECT_EQ(rig.State(), GameState::LevelSelection);
}

TEST(Flow, PageDotsNameTheirPageAndAMisnamedDotIsIgnoredWithOneLogLine) {
    FlowRig rig;
    rig.OpenMenus();
    rig.Tap("btnStart");
    rig.Seconds(0.6);
    rig.Tap("btneasy");
    rig.Seconds(0.6);
    LevelMenu& menu = *LevelMenu::Instance;
    // The arrows are live only where there is a page to go to.
    auto live = [&rig](const char* arrow) {
        return rig.Find(arrow)->GetComponent<platform::Button>()->interactable;
    };
    // Pages count from 0 and the grid opens on page 0, so there is nothing before it.
    EXPECT_FALSE(live("btnPrevPage"));
    EXPECT_TRUE(live("btnNextPage"));
    rig.Tap("dot_2");
    rig.Seconds(0.5);
    EXPECT_EQ(menu.page, 2);
    EXPECT_TRUE(live("btnPrevPage"));
    EXPECT_TRUE(live("btnNextPage"));
    // Two pages on from page 0 at 720 units each: 2 x 720 = 1440 to the left.
    EXPECT_NEAR(rig.Find("gridPages")->transform().localPosition.x, -1440, 1e-2);
    // The page number is in the holder's name, while the click arrives from its child, so renaming
    // the holder is what misnames the dot.
    platform::GameObject* holder = rig.Find("dot_3");
    // In turn: not a number, a page that does not exist, no digits, and a padded number that would
    // lead to page 1 if it were simply parsed.
    for (const char* bad : {"dot_x", "dot_9", "dot_", "dot_00000000001"}) {
        holder->name = bad;
        menu.clickDot(*holder->FindChild("dot"));
        menu.clickDot(*holder->FindChild("dot"));
        EXPECT_EQ(menu.page, 2) << bad;
        // Two clicks, one line. The closing quote and space in the searched text keep "dot_" from
        // also matching the line for "dot_x".
        EXPECT_EQ(rig.log.Count(std::string("Page dot \"") + bad + "\" "), 1u) << bad;
    }
}

TEST(Flow, BackInTheMainMenuQuitsOnlyWithinThreeSeconds) {
    FlowRig rig;
    rig.OpenMenus();
    rig.Back();
    EXPECT_EQ(rig.TextOf("notiText"), "Press back again to quit");
    // Four seconds outlast the first press, so the next one counts as a first press again. Only
    // the third, two seconds after it, quits.
    rig.Seconds(4);
    rig.Back();
    EXPECT_FALSE(rig.engine->IsQuitRequested());
    rig.Seconds(2);
    rig.Back();
    EXPECT_TRUE(rig.engine->IsQuitRequested());
    EXPECT_TRUE(rig.log.Contains("XXXXXXX Quit Game :((("));
}

TEST(Flow, AStoredLanguageIndexWithoutAnIconShowsNone) {
    FlowRig rig;
    // Stored before the menus open, so that they start with an index that has no icon.
    rig.engine->prefs.SetInt("LanguageIndex", 5);
    rig.OpenMenus();
    EXPECT_FALSE(frontend::PanelMain::Instance->languageButtonImage->enabled());
    rig.Tap("btnSetting");
    rig.Seconds(0.5);
    rig.Tap("LanguageButton");
    EXPECT_TRUE(frontend::PanelMain::Instance->languageButtonImage->enabled());
    // The press goes to index 0 rather than on to 6. The default of -1 keeps a missing entry from
    // passing as 0.
    EXPECT_EQ(rig.engine->prefs.GetInt("LanguageIndex", -1), 0);
}

TEST(Flow, TheSplashFillsItsBarAndHandsOverIgnoringTheBackKey) {
    FlowRig rig;
    rig.engine->scenes.LoadScene(scenes::kSplashSceneName);
    rig.Seconds(0.5);
    rig.Back();
    // A handled back key logs the current state, as the end of this test shows once the splash is
    // gone, so no such line means the press was ignored.
    EXPECT_FALSE(rig.log.Contains("Current state"));
    EXPECT_FALSE(ManagerStateGame::Instance->isGameStarted);
    rig.Seconds(5.3);
    EXPECT_TRUE(ManagerStateGame::Instance->isGameStarted);
    rig.Seconds(0.2);
    EXPECT_NE(rig.Find("btnStart"), nullptr);  // under the splash, which fades away for 1 s
    rig.Seconds(1);
    EXPECT_EQ(rig.Find("loadingSlider"), nullptr);
    rig.Back();
    EXPECT_TRUE(rig.log.Contains("XXXXXXXXX Current state: MainMenu"));
}

}  // namespace
}  // namespace vexlo::flow

// The scenario runner on a live engine: commands drive the real pointer path (UI buttons,
// colliders, the swipe recogniser), expectations read the scene, log, preferences and game
// state, and every failure names its line.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/Input.h"
#include "platform/input/SwipeRecognizer.h"
#include "platform/os/Application.h"
#include "platform/os/Log.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "support/TempDir.h"
#include "support/UiTestSupport.h"

namespace vexlo::app {
namespace {

using platform::Vector2;

// Counts back-key presses seen by a component.
class BackCounter : public platform::Clonable<BackCounter> {
  public:
    int presses = 0;

  protected:
    void Update() override {
        if (engine().input.GetBackKeyDown()) ++presses;
    }
};

struct Runner {
    platform::testing::UiScene ui;
    std::vector<std::filesystem::path> shots;
    bool saveWorks = true;
    int frames = 0;
    std::function<void(int frame)> onFrame;
    ScenarioRunner runner{Host()};

    ScenarioRunner::Host Host() {
        ScenarioRunner::Host h;
        h.engine = &ui.engine.engine();
        h.runFrame = [this] {
            ++frames;
            ui.engine->Step();
            if (onFrame) onFrame(frames);
        };
        h.saveScreenshot = [this](const std::filesystem::path& f) {
            shots.push_back(f);
            return saveWorks;
        };
        h.shouldStop = [this] { return ui.engine->IsQuitRequested(); };
        return h;
    }
    ScenarioRunner::Result Run(const std::string& text) {
        platform::Log::SetQuiet(true);
        auto r = runner.RunText(text);
        platform::Log::SetQuiet(false);
        return r;
    }
    // The world camera of the game: 100 pixels per unit, origin at the screen centre.
    void AddCamera() { platform::testing::AddGameCamera(*ui.engine); }
};

void ExpectFailure(const ScenarioRunner::Result& r, int line, const std::string& why) {
    ASSERT_FALSE(r.passed);
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->line, line);
    EXPECT_NE(r.failure->why.find(why), std::string::npos) << r.failure->why;
}

TEST(ScenarioRunner, TapsAButtonThroughThePointerPath) {
    Runner t;
    platform::Button& b = t.ui.AddButton("btnStart", {100, -200}, {200, 100});
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    const auto r = t.Run("frames 1\ntap btnStart\n");
    EXPECT_TRUE(r.passed);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(r.commandsRun, 2);
    EXPECT_EQ(t.frames, 3);  // down on one frame, up on the next
}

TEST(ScenarioRunner, UnknownOrHiddenObjectsFailWithTheirLine) {
    Runner t;
    t.ui.AddButton("btnHidden", {0, 0}, {100, 100}).gameObject().SetActive(false);
    ExpectFailure(t.Run("wait 0\n\ntap btnMissing\n"), 3, "no object is named \"btnMissing\"");
    ExpectFailure(t.Run("tap btnHidden\n"), 1, "\"btnHidden\" is not active");
    t.ui.root->FindChild("btnHidden")->SetActive(true);
    t.ui.root->SetActive(false);
    ExpectFailure(t.Run("expect-active btnHidden\n"), 1, "its parent \"Canvas\" is inactive");
    ExpectFailure(t.Run("frames 1\nfly away\n"), 2, "unknown command \"fly\"");
    const auto r = t.Run("frames 1\ntap nowhere\n");
    EXPECT_EQ(ScenarioRunner::Describe(*r.failure, "x.scenario"),
              "x.scenario:2: tap nowhere: no object is named \"nowhere\"");
}

TEST(ScenarioRunner, TapAtCountsFromTheTopLeftLikeAScreenshot) {
    Runner t;
    // A 100 x 100 button in the top-left corner of the 720 x 1280 screen.
    platform::Button& b = t.ui.AddButton("corner", {-310, 590}, {100, 100});
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(t.Run("frames 1\ntapat 50 1230\n").passed);  // bottom-left: nothing there
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(t.Run("tapat 50 50\n").passed);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(t.runner.FromTopLeft(10, 0), (Vector2{10, 1280}));
    ExpectFailure(t.Run("tapat 50 1300\n"), 1, "outside the 720x1280 screen");
}

// On a frame of two pixels per point (a 360x640 window at scale 2) points stay points.
TEST(ScenarioRunner, PointsAreWindowPointsOnAHighDensityFrame) {
    Runner t;
    ScenarioRunner::Host host = t.Host();
    host.pixelsPerPoint = 2;
    ScenarioRunner runner(host);
    EXPECT_EQ(runner.FromTopLeft(25, 0), (Vector2{50, 1280}));
    EXPECT_EQ(runner.FromTopLeft(360, 640), (Vector2{720, 0}));
}

TEST(ScenarioRunner, SwipeBlockMovesWholeCellsOfTheBlockInEachDirection) {
    struct Case {
        const char* dir;
        platform::SwipeDirection expected;
        Vector2 vector;  // screen pixels, y up
    };
    const Case cases[] = {
        {"right", platform::SwipeDirection::Right, {152, 0}},
        {"left", platform::SwipeDirection::Left, {-152, 0}},
        {"up", platform::SwipeDirection::Up, {0, 152}},
        {"down", platform::SwipeDirection::Down, {0, -152}},
    };
    for (const Case& c : cases) {
        Runner t;
        t.AddCamera();
        t.ui.AddImage("0", {300, 500}, {50, 50});  // a UI object of the same name, not a block
        platform::GameObject& block = t.ui.engine->scenes.CreateGameObject("0");
        block.tag = "Game";
        block.transform().localPosition = {1, 1, 0};
        block.AddComponent<platform::BoxCollider2D>().size = {1.52f, 0.76f};  // 2 x 1 cells
        std::vector<platform::Gesture> ends;
        t.ui.engine->swipe.SubscribeSwipeEnd(
            [&](const platform::Gesture& g) { ends.push_back(g); });
        ASSERT_TRUE(t.Run(std::string("swipe-block 0 ") + c.dir + " 2\n").passed) << c.dir;
        ASSERT_EQ(ends.size(), 1u) << c.dir;
        EXPECT_EQ(ends[0].direction, c.expected);
        EXPECT_NEAR(ends[0].startPosition.x, 460, 0.5f);  // the block's centre on screen
        EXPECT_NEAR(ends[0].startPosition.y, 740, 0.5f);
        EXPECT_NEAR(ends[0].swipeVector.x, c.vector.x, 0.5f);
        EXPECT_NEAR(ends[0].swipeVector.y, c.vector.y, 0.5f);
        EXPECT_EQ(t.frames, ScenarioRunner::kSwipeMoveFrames + 2);
    }
}

TEST(ScenarioRunner, DragMovesOverItsTimeAndKeyBackReachesComponents) {
    Runner t;
    auto& counter = t.ui.root->AddComponent<BackCounter>();
    std::vector<platform::Gesture> ends;
    t.ui.engine->swipe.SubscribeSwipeEnd([&](const platform::Gesture& g) { ends.push_back(g); });
    ASSERT_TRUE(t.Run("drag 100 200 400 200 0.5\nkey back\n").passed);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].startPosition, (Vector2{100, 1080}));
    EXPECT_EQ(ends[0].position, (Vector2{400, 1080}));
    EXPECT_EQ(t.frames, 30 + 2 + 1);  // press, 30 moves at 1/60 s, release, back key
    EXPECT_EQ(counter.presses, 1);
}

TEST(ScenarioRunner, ExpectationsOnTextLogAndPreferences) {
    Runner t;
    platform::Button& b = t.ui.AddButton("btnLanguage", {0, 0}, {200, 100});
    platform::Text& label = t.ui.Rect("Text", {0, 0}, {100, 50}, &b.gameObject())
                                .gameObject()
                                .AddComponent<platform::Text>();
    label.text = "Tiếng Việt";
    t.ui.engine->prefs.SetInt("LanguageIndex", 1);
    t.ui.engine->prefs.SetString("name", "Lan");
    platform::Log::Info("written before the scenario");
    EXPECT_TRUE(t.Run("expect-text btnLanguage \"Tiếng Việt\"\n"
                      "expect-pref LanguageIndex 1\n"
                      "expect-pref name Lan\n")
                    .passed);
    ExpectFailure(t.Run("expect-text btnLanguage English\n"), 1, "shows \"Tiếng Việt\"");
    ExpectFailure(t.Run("expect-log \"written before\"\n"), 1, "no log line since the start");
    b.onClick.AddListener([] { platform::Log::Info("Language switched to 0"); });
    EXPECT_TRUE(t.Run("tap btnLanguage\nexpect-log \"switched to 0\"\n").passed);
    ExpectFailure(t.Run("expect-pref LanguageIndex 0\n"), 1, "is 1");
    ExpectFailure(t.Run("expect-pref name 7\n"), 1, "is \"Lan\"");
    ExpectFailure(t.Run("expect-pref LanguageIndex one\n"), 1, "holds an integer");
    ExpectFailure(t.Run("expect-pref missing 1\n"), 1, "is not set");
    t.ui.AddImage("plain", {0, 300}, {10, 10});
    ExpectFailure(t.Run("expect-text plain x\n"), 1, "has no text");
    // Text nobody sees shows nothing: an inactive object (or one under an inactive parent)
    // fails expect-text and expect-active alike.
    b.gameObject().SetActive(false);
    ExpectFailure(t.Run("expect-text btnLanguage \"Tiếng Việt\"\n"), 1, "is not active");
    ExpectFailure(t.Run("expect-text Text \"Tiếng Việt\"\n"), 1, "its parent \"btnLanguage\"");
    ExpectFailure(t.Run("expect-active Text\n"), 1, "is not active");
}

// press, move-by and release hold the pointer across lines: the swipe recogniser sees one
// gesture, from the press point by the offsets (y down, as in screenshots) to the release.
TEST(ScenarioRunner, PressMoveByAndReleaseHoldOneGestureAcrossLines) {
    Runner t;
    std::vector<platform::Gesture> ends;
    t.ui.engine->swipe.SubscribeSwipeEnd([&](const platform::Gesture& g) { ends.push_back(g); });
    ASSERT_TRUE(t.Run("press 100 200\nmove-by 50 0 0.1\nwait 0.2\nmove-by 0 -100 0.05\n"
                      "expect-no-pref nothing\nrelease\n")
                    .passed);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].startPosition, (Vector2{100, 1080}));
    EXPECT_EQ(ends[0].position, (Vector2{150, 1180}));
    ExpectFailure(t.Run("move-by 1 1 0.1\n"), 1, "no pointer is held");
    ExpectFailure(t.Run("release\n"), 1, "no pointer is held");
    ExpectFailure(t.Run("press 1 1\npress 2 2\n"), 2, "held already");
    t.ui.engine->input.PointerUp(0, {1, 1279});
    ExpectFailure(t.Run("press 10 10\nmove-by 0 -50 0.1\n"), 2, "lies outside");
}

TEST(ScenarioRunner, WaitLogRunsFramesUntilTheLineOrFailsAfterItsRealTime) {
    Runner t;
    t.onFrame = [](int frame) {
        if (frame == 3) platform::Log::Info("Received a new message from: ops");
    };
    EXPECT_TRUE(t.Run("wait-log \"message from: ops\" 30\n").passed);
    EXPECT_EQ(t.frames, 3);
    ExpectFailure(t.Run("frames 1\nwait-log \"never written\" 0.05\n"), 2,
                  "no log line containing \"never written\" within 0.05 seconds");
}

// A flood of log lines keeps only the newest within the runner's window (4 KB here, megabytes
// in a game run): what came last is found, what scrolled out is not, and memory stays bounded.
TEST(ScenarioRunner, ALogFloodKeepsABoundedWindowOfLines) {
    Runner t;
    t.onFrame = [](int frame) {
        for (int i = 0; i < 1000; ++i) {
            platform::Log::Debug("flood " + std::to_string(frame) + " " + std::to_string(i) + ".");
        }
        if (frame == 20) platform::Log::Info("the flood is over");
    };
    ScenarioRunner::Host host = t.Host();
    host.logWindowBytes = 4096;
    ScenarioRunner runner(host);
    platform::Log::SetQuiet(true);
    const auto flooded = runner.RunText(
        "frames 19\nwait-log \"the flood is over\" 30\nexpect-log \"flood 20 999.\"\n");
    const auto scrolledOut = runner.RunText("frames 2\nexpect-log \"flood 21 0.\"\n");
    platform::Log::SetQuiet(false);
    EXPECT_TRUE(flooded.passed) << (flooded.failure ? flooded.failure->why : "");
    ExpectFailure(scrolledOut, 2, "no log line since the start contains \"flood 21 0.\"");
}

TEST(ScenarioRunner, GameStateComesFromARegisteredProvider) {
    Runner t;
    ExpectFailure(t.Run("expect-state GamePlay\n"), 1, "nothing registered a state provider");
    std::string state = "MainMenu";
    t.runner.SetStateProvider([&] { return state; });
    ExpectFailure(t.Run("expect-state GamePlay\n"), 1, "the game state is MainMenu");
    state = "GamePlay";
    EXPECT_TRUE(t.Run("expect-state GamePlay\n").passed);
}

TEST(ScenarioRunner, WaitRunsFramesForItsTimeAndQuitEndsTheScenario) {
    Runner t;
    EXPECT_TRUE(t.Run("wait 0.5\nquit\nexpect-active nothing-here\n").passed);
    EXPECT_EQ(t.frames, 30);
}

// expect-quit checks that the game asked to quit; after the quit only checks may follow.
TEST(ScenarioRunner, ExpectQuitChecksTheQuitAndOnlyChecksMayFollowIt) {
    Runner t;
    ExpectFailure(t.Run("frames 1\nexpect-quit\n"), 2, "the game has not asked to quit");
    t.ui.engine->application.Quit();
    EXPECT_TRUE(t.Run("expect-quit\nexpect-no-pref nothing\n").passed);
    ExpectFailure(t.Run("expect-quit\nframes 1\n"), 2, "the game has asked to quit before");
    ExpectFailure(t.Run("key back\n"), 1, "the game has asked to quit before");
}

TEST(ScenarioRunner, AScenarioWithoutCommandsFails) {
    Runner t;
    const auto r = t.Run("# only a comment\n\n   \n");
    ASSERT_FALSE(r.passed);
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->line, 0);
    EXPECT_EQ(ScenarioRunner::Describe(*r.failure, "empty.scenario"),
              "empty.scenario: no commands (only blank and comment lines)");
    EXPECT_EQ(t.frames, 0);
}

// A run cut short from outside fails at the line it was on, even on its last line.
TEST(ScenarioRunner, AnInterruptedRunFailsWhereItStopped) {
    Runner t;
    std::optional<std::string> why;
    ScenarioRunner::Host host = t.Host();
    host.shouldStop = [&why] { return why.has_value(); };
    host.interruption = [&why] { return why; };
    host.runFrame = [&] {
        if (++t.frames == 40) why = "SIGTERM";  // the signal lands during frame 40
        t.ui.engine->Step();
    };
    ScenarioRunner runner(host);
    const auto r = runner.RunText("frames 10\nwait 5\n");
    ASSERT_FALSE(r.passed);
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.commandsRun, 1);
    EXPECT_EQ(
        ScenarioRunner::Describe(*r.failure, "long.scenario"),
        "long.scenario:2: wait 5: interrupted by SIGTERM on this line, after 1 commands and " +
            std::to_string(t.ui.engine->time.frameCount) + " frames");
    EXPECT_EQ(t.frames, 40);  // the wait stopped at once
}

TEST(ScenarioRunner, ShotDrawsFirstMakesFoldersAndReportsWriteFailures) {
    platform::test::TempDir dir;
    Runner t;
    const auto file = (dir / "a/b/shot.png").string();
    EXPECT_TRUE(t.Run("shot " + file + "\n").passed);
    EXPECT_EQ(t.frames, 1);
    ASSERT_EQ(t.shots.size(), 1u);
    EXPECT_EQ(t.shots[0], file);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b"));
    t.saveWorks = false;
    ExpectFailure(t.Run("frames 1\nshot x.png\n"), 2, "could not be written");
}

// Presses and releases seen by a collider's object, with the screen points.
class PressRecorder : public platform::Clonable<PressRecorder> {
  public:
    std::vector<Vector2> downs;
    std::vector<Vector2> ups;
    int drags = 0;

  protected:
    void OnPointerDown(const platform::PointerEventData& d) override {
        downs.push_back(d.position);
    }
    void OnPointerDrag(const platform::PointerEventData&) override { ++drags; }
    void OnPointerUp(const platform::PointerEventData& d) override { ups.push_back(d.position); }
};

// drag-object and press-object both start at the object's centre.
TEST(ScenarioRunner, DragObjectPressesTheObjectsCentreAndLetsGoAtThePoint) {
    Runner t;
    t.AddCamera();
    platform::GameObject& piece = t.ui.engine->scenes.CreateGameObject("blocks1");
    piece.transform().localPosition = {1, 1, 0};  // (460, 540) on screen
    piece.AddComponent<platform::BoxCollider2D>();
    auto& seen = piece.AddComponent<PressRecorder>();
    ASSERT_TRUE(t.Run("drag-object blocks1 100 200 0.25\n").passed);
    ASSERT_EQ(seen.downs.size(), 1u);
    EXPECT_EQ(seen.downs[0], (Vector2{460, 740}));
    ASSERT_EQ(seen.ups.size(), 1u);
    EXPECT_EQ(seen.ups[0], (Vector2{100, 1080}));
    EXPECT_EQ(seen.drags, 15);  // 0.25 s at 1/60 s a frame
    ExpectFailure(t.Run("drag-object nothing 1 1 0.1\n"), 1, "no object is named");
    ExpectFailure(t.Run("drag-object blocks1 1 2000 0.1\n"), 1, "lies outside");
    // Held across lines, it lets go where move-by left it.
    ASSERT_TRUE(t.Run("press-object blocks1\nmove-by -60 0 0.1\nrelease\n").passed);
    ASSERT_EQ(seen.downs.size(), 2u);
    EXPECT_EQ(seen.downs[1], (Vector2{460, 740}));
    EXPECT_EQ(seen.ups.back(), (Vector2{400, 740}));
    ExpectFailure(t.Run("press-object nothing\n"), 1, "no object is named");
}

TEST(ScenarioRunner, ExpectOnScreenWantsTheWholeRectangleInTheFrame) {
    Runner t;
    t.ui.AddImage("inside", {0, 0}, {700, 100});
    t.ui.AddImage("across", {300, 0}, {200, 100});  // its right half beyond x = 720
    t.ui.AddImage("hidden", {0, 0}, {10, 10}).gameObject().SetActive(false);
    EXPECT_TRUE(t.Run("expect-onscreen inside\n").passed);
    ExpectFailure(t.Run("expect-onscreen across\n"), 1,
                  "\"across\" spans (560, 590) to (760, 690) from the top-left, beyond the "
                  "720x1280 screen");
    ExpectFailure(t.Run("expect-onscreen hidden\n"), 1, "is not active");
}

TEST(ScenarioRunner, ExpectApartFailsOnlyWhenTheRectanglesOverlap) {
    Runner t;
    t.ui.AddImage("bar", {0, -590}, {720, 100});       // the bottom 100 pixels
    t.ui.AddImage("touching", {0, -490}, {200, 100});  // its bottom edge on the bar's top
    t.ui.AddImage("over", {0, -500}, {200, 100});      // 10 pixels into the bar
    t.ui.AddImage("hidden", {0, 0}, {10, 10}).gameObject().SetActive(false);
    EXPECT_TRUE(t.Run("expect-apart touching bar\n").passed);
    ExpectFailure(t.Run("expect-apart over bar\n"), 1,
                  "\"over\" and \"bar\" overlap by 200x10 pixels");
    ExpectFailure(t.Run("expect-apart hidden bar\n"), 1, "is not active");
    ExpectFailure(t.Run("expect-apart bar nothing\n"), 1, "no object is named");
}

// Only what a player could read counts: an active, visible text with some of it on screen.
TEST(ScenarioRunner, ExpectNoTextLooksAtTheTextsOnScreen) {
    Runner t;
    auto text = [&t](const char* name, Vector2 centre, const char* words) -> platform::Text& {
        platform::Text& w =
            t.ui.Rect(name, centre, {300, 60}).gameObject().AddComponent<platform::Text>();
        w.text = words;
        return w;
    };
    text("shown", {0, 0}, "Rewarded video");
    text("parked", {2000, 0}, "Skip the ad");  // a screen waiting off view
    text("hidden", {0, 200}, "Close").gameObject().SetActive(false);
    text("clear", {0, -200}, "Reward: 2 tips").color.a = 0;  // transparent
    text("edge", {-500, 0}, "Reward in 5 s");                // partly inside the frame
    EXPECT_TRUE(t.Run("expect-no-text \"Skip\"\nexpect-no-text Close\n").passed);
    EXPECT_TRUE(t.Run("expect-no-text \"Reward:\"\nexpect-no-text \"Video\"\n").passed);
    ExpectFailure(t.Run("expect-no-text video\n"), 1, "\"shown\" shows \"Rewarded video\"");
    ExpectFailure(t.Run("expect-no-text \"in 5 s\"\n"), 1, "\"edge\" shows");
}

TEST(ScenarioRunner, ExpectNoPrefAndTheCopyKey) {
    Runner t;
    t.ui.engine->prefs.SetInt("session0_level0", 4);
    EXPECT_TRUE(t.Run("expect-no-pref session0_level1\n").passed);
    ExpectFailure(t.Run("expect-no-pref session0_level0\n"), 1, "is set");
    struct CopyCounter : platform::Clonable<CopyCounter> {
        int copies = 0;
        void Update() override { copies += engine().input.GetCopyKeyDown() ? 1 : 0; }
    };
    auto& counter = t.ui.root->AddComponent<CopyCounter>();
    EXPECT_TRUE(t.Run("key copy\n").passed);
    EXPECT_EQ(counter.copies, 1);
}

// Keys by name and a gamepad's events arrive as the window's keyboard and controllers give
// them: Escape is the back key too, B is Escape, the stick pushed down is the Down arrow.
TEST(ScenarioRunner, KeysByNameAndGamepadEventsReachTheInput) {
    Runner t;
    struct KeyLog : platform::Clonable<KeyLog> {
        std::vector<std::string> keys;
        int backs = 0;
        void Update() override {
            for (const platform::KeyPress& k : engine().input.KeysDown()) {
                keys.push_back((k.ctrl ? "ctrl+" : "") + std::string(k.shift ? "shift+" : "") +
                               k.name);
            }
            backs += engine().input.GetBackKeyDown() ? 1 : 0;
        }
    };
    auto& log = t.ui.root->AddComponent<KeyLog>();
    const auto r = t.Run(
        "key shift+tab\nkey ctrl+z\nkey Escape\npad b\npad rightshoulder\npad-stick 0 1\n"
        "pad-stick 0 0.9\n");
    ASSERT_TRUE(r.passed) << r.failure->why;
    EXPECT_EQ(log.keys,
              (std::vector<std::string>{"shift+Tab", "ctrl+Z", "Escape", "Escape", "Tab", "Down"}));
    EXPECT_EQ(log.backs, 2);
}

}  // namespace
}  // namespace vexlo::app

// The frame: time bookkeeping, the order of the steps inside Step(), Start before input and
// drawing, and one engine per process.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <stdexcept>

#include "platform/input/BoxCollider2D.h"
#include "platform/input/Input.h"
#include "platform/input/SwipeRecognizer.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "support/EngineTestSupport.h"

namespace vexlo::platform {
namespace {

using testing::AddRecorder;
using testing::Journal;
using testing::Recorder;
using testing::TestEngine;
using Lines = std::vector<std::string>;

TEST(Engine, TimeFollowsTheClockAndTheTimeScale) {
    TestEngine e(0.25);
    e.Frames(2);
    EXPECT_EQ(e->time.frameCount, 2);
    EXPECT_DOUBLE_EQ(e->time.time, 0.5);
    EXPECT_FLOAT_EQ(e->time.deltaTime, 0.25f);
    e->time.timeScale = 0.5f;
    e.Frames(2);
    EXPECT_DOUBLE_EQ(e->time.time, 0.75);
    EXPECT_DOUBLE_EQ(e->time.unscaledTime, 1.0);
    EXPECT_FLOAT_EQ(e->time.deltaTime, 0.125f);
    EXPECT_FLOAT_EQ(e->time.unscaledDeltaTime, 0.25f);
    e.clock().Advance(10);  // a stall counts as maximumDeltaTime
    e.Frames(1);
    EXPECT_NEAR(e->time.unscaledDeltaTime, 1.0f / 3, 1e-6);
}

// One object whose recorder logs every phase it can see, in the order of one frame.
TEST(Engine, StepRunsThePhasesInTheirWrittenOrder) {
    Journal j;
    TestEngine e(0.02);
    GameObject& o = e->scenes.CreateGameObject("o");
    auto& r = AddRecorder(o, j, "r");
    r.recordFixed = true;
    GameObject& doomed = e->scenes.CreateGameObject("doomed");
    AddRecorder(doomed, j, "doomed");
    e.Frames(1);

    e->swipe.SubscribeSwipeStart([&](const Gesture&) { j.Add("swipe"); });
    e->SetRenderHook([&](Engine&) { j.Add("render"); });
    struct Phases : Clonable<Phases> {
        Journal* j = nullptr;
        Handle<GameObject> doomed;
        Routine NextFrame() {
            co_await WaitForNextFrame{};
            j->Add("routine");
        }
        Routine EndOfFrame() {
            co_await WaitForEndOfFrame{};
            j->Add(doomed ? "end-of-frame: doomed alive" : "end-of-frame");
            engine().prefs.SetInt("k", 1);
        }
    };
    auto& ph = o.AddComponent<Phases>();
    ph.j = &j;
    ph.doomed = &doomed;
    ph.StartCoroutine(ph.NextFrame());
    ph.StartCoroutine(ph.EndOfFrame());
    e->tweener.ValueTo(nullptr, {.to = 1, .time = 1, .onUpdate = [&](float) {
                                     if (!j.Has("tween")) j.Add("tween");
                                 }});
    r.onUpdate = [&](Recorder& self) { self.engine().scenes.Destroy(&doomed); };
    // A swipe: press, then move past the threshold inside the same frame.
    e->input.PointerDown(0, {100, 100});
    e->input.PointerMove(0, {300, 100});
    j.Clear();
    e.Frames(1);
    EXPECT_EQ(j.lines,
              (Lines{"swipe", "r:FixedUpdate", "r:Update", "routine", "tween", "r:LateUpdate",
                     "doomed:OnDisable", "doomed:OnDestroy", "render", "end-of-frame"}));
    EXPECT_FALSE(e->prefs.IsDirty());  // flushed at the end of the frame
}

// Ready before input and drawing: an object made between frames has run Start before its first
// pointer event, and a scene loaded at the end of a frame has run Start before it is drawn.
TEST(Engine, StartRunsBeforeInputAndBeforeTheFirstDraw) {
    Journal j;
    testing::CameraScene scene;
    TestEngine& e = scene.e;
    e->SetRenderHook([&](Engine&) { j.Add("draw"); });
    e.Frames(1);

    GameObject& button = e->scenes.CreateGameObject("button");
    button.AddComponent<BoxCollider2D>().size = {2, 2};
    AddRecorder(button, j, "b");
    e->input.PointerDown(0, {360, 640});
    j.Clear();
    e.Frames(1);
    EXPECT_EQ(j.Of("b"), (Lines{"Start", "Enter", "Down", "Update", "LateUpdate"}));

    e->scenes.RegisterScene("Next", "vexlo/GameLevel/Next",
                            [&](Scene& s) { AddRecorder(s.CreateGameObject("next"), j, "s"); });
    e->scenes.LoadScene("Next", LoadSceneMode::Additive);
    j.Clear();
    e.Frames(1);
    EXPECT_EQ(j.Of("s"), (Lines{"Awake", "OnEnable", "Start"}));
    ASSERT_FALSE(j.lines.empty());
    EXPECT_EQ(j.lines.back(), "draw");
}

// One engine per process: a second one while the first lives is refused with a clear error.
TEST(Engine, ASecondEngineWhileOneLivesIsRefused) {
    TestEngine first;
    EngineOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "vexlo-second-engine";
    EXPECT_THROW(Engine second(std::move(options)), std::logic_error);
    first.Frames(1);
    EXPECT_EQ(Engine::Current(), &first.engine());
}

// Engines one after another: each is the current one while it lives, and the next starts its
// time and frames from zero.
TEST(Engine, EnginesOneAfterAnother) {
    EXPECT_EQ(Engine::Current(), nullptr);
    {
        TestEngine a(0.1);
        EXPECT_EQ(Engine::Current(), &a.engine());
        a.Frames(3);
    }
    EXPECT_EQ(Engine::Current(), nullptr);
    TestEngine b(0.25);
    EXPECT_EQ(Engine::Current(), &b.engine());
    b.Frames(1);
    EXPECT_EQ(b->time.frameCount, 1);
    EXPECT_NEAR(b->time.time, 0.25, 1e-9);
}

// Holds still: no per-frame callback.
class Still : public Clonable<Still> {
  public:
    std::function<Routine(Still&)> routine;

  protected:
    void Start() override {
        if (routine) StartCoroutine(routine(*this));
    }
};

TEST(Engine, TellsHowLongNothingWillHappen) {
    Journal j;  // outlives the engine, whose teardown still writes to it
    TestEngine e(0.1);
    constexpr double kNever = std::numeric_limits<double>::infinity();
    EXPECT_EQ(e->SecondsUntilWork(), kNever);  // an empty engine
    GameObject& o = e->scenes.CreateGameObject("o");
    Still& still = o.AddComponent<Still>();
    EXPECT_EQ(e->SecondsUntilWork(), 0);  // it has yet to start
    e.Frames(2);
    EXPECT_EQ(e->SecondsUntilWork(), kNever);  // started, and found to have no Update
    // A timed wait: that long (at the time scale), then due.
    still.StartCoroutine([]() -> Routine { co_await WaitForSeconds(2); }());
    EXPECT_NEAR(e->SecondsUntilWork(), 2, 1e-6);
    e->time.timeScale = 0.5f;
    EXPECT_NEAR(e->SecondsUntilWork(), 4, 1e-6);
    e->time.timeScale = 1;
    e.Frames(10);
    EXPECT_NEAR(e->SecondsUntilWork(), 1, 1e-6);
    e.Frames(11);
    EXPECT_EQ(e->SecondsUntilWork(), kNever);
    // Work every frame: a tween, queued input, a behaviour with Update.
    e->tweener.MoveTo(&o, {.x = 3.0f, .time = 0.5f});
    EXPECT_EQ(e->SecondsUntilWork(), 0);
    e.Frames(6);
    EXPECT_EQ(e->SecondsUntilWork(), kNever);
    e->input.PointerMove(Input::kMousePointer, {10, 10});
    EXPECT_EQ(e->SecondsUntilWork(), 0);
    e.Frames(1);
    AddRecorder(o, j, "busy");
    e.Frames(1);
    EXPECT_EQ(e->SecondsUntilWork(), 0);
}

TEST(Engine, TeardownDeliversOnDestroyToEveryObject) {
    Journal j;
    {
        TestEngine e;
        GameObject& o = e->scenes.CreateGameObject("o");
        AddRecorder(o, j, "scene");
        GameObject& p = e->scenes.CreateGameObject("p");
        AddRecorder(p, j, "persistent");
        p.DontDestroyOnLoad();
        e.Frames(1);
    }
    EXPECT_TRUE(j.Has("scene:OnDestroy"));
    EXPECT_TRUE(j.Has("persistent:OnDestroy"));
}

}  // namespace
}  // namespace vexlo::platform

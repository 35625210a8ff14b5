// The frame: time bookkeeping, the order of the steps inside Step(), and two engines side by
// side in one process.
#include <gtest/gtest.h>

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

TEST(Engine, TwoEnginesLiveSideBySide) {
    Journal j;
    TestEngine a(0.1);
    TestEngine b(0.25);
    AddRecorder(a->scenes.CreateGameObject("x"), j, "a");
    AddRecorder(b->scenes.CreateGameObject("x"), j, "b");
    Engine* seenInA = nullptr;
    a->scenes.Find("x")->GetComponent<Recorder>()->onUpdate = [&](Recorder&) {
        seenInA = Engine::Current();
    };
    a.Frames(3);
    b.Frames(1);
    EXPECT_EQ(seenInA, &a.engine());
    EXPECT_EQ(Engine::Current(), nullptr);
    EXPECT_EQ(j.Count("a:Update"), 3);
    EXPECT_EQ(j.Count("b:Update"), 1);
    EXPECT_NEAR(a->time.time, 0.3, 1e-9);
    EXPECT_NEAR(b->time.time, 0.25, 1e-9);
    EXPECT_EQ(a->scenes.Find("x")->engine().time.frameCount, 3);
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

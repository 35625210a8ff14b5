// Tweens: stepping and leftovers, timing and callbacks on scaled and unscaled time, options,
// conflicts, weak targets and owners, and the small facility.
#include <gtest/gtest.h>

#include "platform/scene/SceneManager.h"
#include "platform/tween/QuickTween.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweener.h"
#include "support/EngineTestSupport.h"

namespace vexlo::platform {
namespace {

using testing::AddRecorder;
using testing::Journal;
using testing::TestEngine;

TEST(Tween, StepConsumesTimeAndReturnsTheLeftover) {
    TestEngine e;
    GameObject& o = e->scenes.CreateGameObject("o");
    // Built and stepped by hand, without a tweener, so the test sees exactly how much of each step
    // the tween uses up.
    Tween t(1, Tween::Kind::Move, &o, {},
            {.x = 10, .time = 0.5f, .delay = 0.1f, .easetype = EaseType::Linear});
    EXPECT_FLOAT_EQ(t.Step(0.05f), 0);  // inside the delay
    EXPECT_FALSE(t.begun());
    EXPECT_FLOAT_EQ(t.Step(0.3f), 0);  // 0.05 of delay, then 0.25 of 0.5
    EXPECT_NEAR(o.transform().position().x, 5, 1e-5);
    // The move still had 0.25 s to run, so a step of 0.4 gives back 0.15.
    EXPECT_NEAR(t.Step(0.4f), 0.15f, 1e-6);
    EXPECT_TRUE(t.finished());
    EXPECT_EQ(o.transform().position().x, 10);  // exactly the end value
    // A finished tween uses no time and hands back the whole step.
    EXPECT_FLOAT_EQ(t.Step(0.2f), 0.2f);
}

// Frames of 0.25 s are exact in binary, so four of them make exactly 1 and the positions can be
// compared with EXPECT_EQ.
TEST(Tween, MoveTimingAndCallbackOnScaledTime) {
    TestEngine e(0.25);
    GameObject& o = e->scenes.CreateGameObject("o");
    int done = 0;
    e->tweener.MoveTo(
        &o, {.position = Vector3(4, 8, 0), .time = 1, .easetype = "linear", .onComplete = [&] {
                 ++done;
             }});
    e.Frames(2);
    EXPECT_EQ(o.transform().position(), Vector3(2, 4, 0));
    e.Frames(1);
    EXPECT_EQ(done, 0);
    // The fourth frame reaches 1 s, and both the end position and the callback must arrive in that
    // same frame.
    e.Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(o.transform().position(), Vector3(4, 8, 0));
    // Frames past the end must not run the callback again.
    e.Frames(3);
    EXPECT_EQ(done, 1);
}

// Two tweens that differ in ignoretimescale run side by side. At a time scale of 0 the flagged one
// must still finish, while the other must not move at all.
TEST(Tween, IgnoreTimeScaleRunsWhileTheGameIsFrozen) {
    TestEngine e(0.25);
    GameObject& scaled = e->scenes.CreateGameObject("scaled");
    GameObject& real = e->scenes.CreateGameObject("real");
    bool scaledDone = false;
    bool realDone = false;
    e->tweener.ScaleTo(
        &scaled, {.scale = Vector3(0, 0, 0), .time = 0.5f, .easetype = "linear", .onComplete = [&] {
                      scaledDone = true;
                  }});
    e->tweener.ScaleTo(&real, {.scale = Vector3(0, 0, 0),
                               .time = 0.5f,
                               .easetype = "linear",
                               .onComplete = [&] { realDone = true; },
                               .ignoretimescale = true});
    e->time.timeScale = 0;
    // Two frames are 0.5 s of real time, the full length of the unscaled tween, but 0 s of scaled
    // time.
    e.Frames(2);
    EXPECT_TRUE(realDone);
    EXPECT_EQ(real.transform().localScale, Vector3(0, 0, 0));
    EXPECT_FALSE(scaledDone);
    EXPECT_EQ(scaled.transform().localScale, Vector3(1, 1, 1));
}

TEST(Tween, LocalMoveOfOneAxisLeavesTheOthersAlone) {
    TestEngine e(0.25);
    GameObject& parent = e->scenes.CreateGameObject("all");
    parent.transform().localPosition = {100, 0, 0};
    GameObject& o = parent.CreateChild("all_level");
    o.transform().localPosition = {7.2f, 3, 0};
    // With x alone given, the tween may write x alone. Writing back a whole stored position would
    // undo the change to y made halfway through.
    e->tweener.MoveTo(&o, {.x = 0, .islocal = true, .time = 1, .easetype = "linear"});
    e.Frames(2);
    o.transform().localPosition.y = 9;  // someone else moves y meanwhile
    e.Frames(2);
    EXPECT_EQ(o.transform().localPosition, Vector3(0, 9, 0));
    // The target x of 0 is local, so the parent's offset of 100 still shows in the world position.
    EXPECT_EQ(o.transform().position(), Vector3(100, 9, 0));
}

TEST(Tween, DelayReadsTheStartWhenItEnds) {
    TestEngine e(0.25);
    GameObject& o = e->scenes.CreateGameObject("o");
    e->tweener.MoveTo(&o, {.x = 10, .time = 0.5f, .delay = 0.5f, .easetype = "linear"});
    e.Frames(1);
    o.transform().localPosition.x = 6;  // moved during the delay
    e.Frames(2);                        // delay over, 0.25 of 0.5 done from x = 6
    // Halfway from 6 to 10 is 8. A start read when the tween was created, at x = 0, would give 5
    // here.
    EXPECT_NEAR(o.transform().position().x, 8, 1e-5);
}

TEST(Tween, ValueTweenReportsEveryStepAndEndsOnTo) {
    TestEngine e(0.25);
    GameObject& mask = e->scenes.CreateGameObject("mask");
    std::vector<float> values;
    bool over = false;
    e->tweener.ValueTo(&mask, {.from = 1,
                               .to = 0,
                               .time = 1,
                               .easetype = "linear",
                               .onComplete = [&] { over = true; },
                               .onUpdate = [&](float v) { values.push_back(v); }});
    // One frame more than the four the tween needs, to show that no update follows the last one.
    e.Frames(5);
    // The starting value 1 is not reported: the first update comes after the first step, and the
    // last one is exactly the end value.
    EXPECT_EQ(values, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f}));
    EXPECT_TRUE(over);
}

TEST(Tween, DiesWithItsTargetOrOwnerWithoutCallbacks) {
    Journal j;
    TestEngine e(0.25);
    GameObject& target = e->scenes.CreateGameObject("target");
    GameObject& ownerObj = e->scenes.CreateGameObject("owner");
    auto& owner = AddRecorder(ownerObj, j, "owner");
    GameObject& other = e->scenes.CreateGameObject("other");
    int calls = 0;
    e->tweener.MoveTo(&target, {.x = 1, .time = 1, .onComplete = [&] { ++calls; }});
    // Started through the owner's component on another object, so this tween must end with its
    // owner although its target lives on.
    owner.MoveTo(&other, {.x = 1, .time = 1, .onComplete = [&] { ++calls; }});
    e->tweener.ValueTo(
        &target,
        {.to = 1, .time = 1, .onComplete = [&] { ++calls; }, .onUpdate = [&](float) { ++calls; }});
    e.Frames(1);
    // The value tween has already reported during the first frame, so the count starts afresh
    // before the objects are destroyed.
    calls = 0;
    e->scenes.Destroy(&target);
    e->scenes.Destroy(&ownerObj);
    // Ten frames are 2.5 s, well past the 1 s each tween would have taken, so a surviving one
    // would have called back by now.
    e.Frames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(e->tweener.Count(), 0u);
    // The orphaned move stops where it was and does not jump to its end.
    EXPECT_EQ(other.transform().position().x < 1, true);
}

TEST(Tween, NewerTweenOnTheSameAxesStopsTheOlderOne) {
    TestEngine e(0.1);
    GameObject& o = e->scenes.CreateGameObject("o");
    bool snapDone = false;
    bool exitDone = false;
    e->tweener.MoveTo(
        &o, {.x = 1, .time = 0.2f, .easetype = "linear", .onComplete = [&] { snapDone = true; }});
    e->tweener.MoveTo(&o, {.y = 5, .time = 0.2f, .easetype = "linear"});  // other axis: stays
    // Takes x over from the 0.2 s move, whose callback must then stay silent. The y move shares no
    // axis with it and still reaches 5.
    e->tweener.MoveTo(
        &o, {.x = 3, .time = 2, .easetype = "linear", .onComplete = [&] { exitDone = true; }});
    e.Frames(30);
    EXPECT_FALSE(snapDone);
    EXPECT_TRUE(exitDone);
    EXPECT_EQ(o.transform().position(), Vector3(3, 5, 0));
}

// A tween whose delay ends after a newer one began on the same axes gives way to the newer one
// (and leaves its other axes to it too), instead of stopping it.
TEST(Tween, ADelayedTweenGivesWayToANewerOneOnItsAxes) {
    TestEngine e(0.1);
    GameObject& o = e->scenes.CreateGameObject("o");
    bool delayedDone = false;
    bool newerDone = false;
    e->tweener.MoveTo(
        &o, {.x = 9, .time = 0.2f, .delay = 0.3f, .easetype = "linear", .onComplete = [&] {
                 delayedDone = true;
             }});
    e.Frames(1);
    // Begins at 0.1 s and runs until about 1.1 s, so it is in mid-move when the other tween's
    // delay ends at 0.3 s.
    e->tweener.MoveTo(
        &o, {.x = 3, .time = 1, .easetype = "linear", .onComplete = [&] { newerDone = true; }});
    e.Frames(20);
    EXPECT_TRUE(newerDone);
    EXPECT_FALSE(delayedDone);
    EXPECT_FLOAT_EQ(o.transform().position().x, 3);
}

TEST(Tween, TweenStartedInACallbackBeginsInTheNextPass) {
    TestEngine e(0.25);
    GameObject& o = e->scenes.CreateGameObject("o");
    e->tweener.MoveTo(&o, {.x = 1, .time = 0.25f, .easetype = "linear", .onComplete = [&] {
                               e->tweener.MoveTo(&o, {.x = 2, .time = 0.5f, .easetype = "linear"});
                           }});
    e.Frames(1);
    // Had the new tween been stepped in the pass that created it, x would already be 1.5 here.
    EXPECT_EQ(o.transform().position().x, 1);
    e.Frames(1);
    EXPECT_NEAR(o.transform().position().x, 1.5f, 1e-5);
}

TEST(Tween, MissingTargetOrUnknownEaseLogs) {
    TestEngine e;
    // The capture must exist before the calls whose messages it checks.
    Log::Capture log;
    EXPECT_FALSE(e->tweener.MoveTo(nullptr, {.x = 1}));
    EXPECT_TRUE(log.Contains("MoveTo"));
    // The name is looked up when the arguments are built, so the message appears without any tween
    // being started, and the ease falls back to linear.
    TweenArgs args{.easetype = "easeOutWobble"};
    EXPECT_EQ(args.easetype.type, EaseType::Linear);
    EXPECT_TRUE(log.Contains("easeOutWobble"));
}

// Clearing a facility from a completion callback ends every tween of it at once; the pass
// that called back goes on safely and nothing of the cleared tweens runs again.
TEST(Tween, ClearFromACallbackEndsEveryTween) {
    TestEngine e(0.25);
    GameObject& o = e->scenes.CreateGameObject("o");
    int later = 0;
    e->tweener.MoveTo(&o, {.x = 1, .time = 0.25f, .onComplete = [&] { e->tweener.Clear(); }});
    // Due in the same frame as the tween that clears, so it is still waiting in the pass when the
    // clear happens.
    e->tweener.MoveTo(&o, {.y = 1, .time = 0.25f, .onComplete = [&] { ++later; }});
    e->tweener.ValueTo(nullptr, {.to = 1, .time = 2, .onUpdate = [&](float) { ++later; }});
    // The same check for delayed calls: the first clears its own facility while the second is due
    // at the same moment.
    e->quickTween.DelayedCall(0.25f, [&] { e->quickTween.Clear(); });
    e->quickTween.DelayedCall(0.25f, [&] { ++later; });
    e.Frames(3);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(e->tweener.Count(), 0u);
    EXPECT_EQ(e->quickTween.DelayedCallCount(), 0u);
    e->tweener.MoveTo(&o, {.x = 2, .time = 0.25f, .onComplete = [&] { ++later; }});
    e.Frames(1);
    EXPECT_EQ(later, 1);  // the facility works on after a clear
}

TEST(QuickTween, ScaleDelayedCallAndCancelling) {
    TestEngine e(0.1);
    GameObject& panel = e->scenes.CreateGameObject("notiPanel");
    panel.transform().localScale = {0, 0, 0};
    bool grown = false;
    int called = 0;
    e->quickTween.Scale(&panel, {1, 1, 1}, 0.2f, "easeSpring", [&] { grown = true; });
    e->quickTween.DelayedCall(0.3f, [&] { ++called; });
    e.Frames(2);
    EXPECT_TRUE(grown);
    // The scale must land exactly on the asked value, whatever curve led there.
    EXPECT_EQ(panel.transform().localScale, Vector3(1, 1, 1));
    EXPECT_EQ(called, 0);
    e.Frames(1);
    EXPECT_EQ(called, 1);

    bool shrunk = false;
    e->quickTween.Scale(&panel, {0, 0, 0}, 0.2f, EaseType::Linear, [&] { shrunk = true; });
    e->quickTween.DelayedCall(0.5f, [&] { ++called; });
    e.Frames(1);
    // Halfway through the 0.2 s shrink. The cancelled animation must not run its completion later,
    // while the 0.5 s call stays pending and brings the count to 2.
    e->quickTween.CancelAll();  // animations only
    EXPECT_EQ(e->quickTween.AnimationCount(), 0u);
    EXPECT_EQ(e->quickTween.DelayedCallCount(), 1u);
    e.Frames(10);
    EXPECT_FALSE(shrunk);
    EXPECT_EQ(called, 2);

    e->quickTween.DelayedCall(0.1f, [&] { ++called; });
    // Cancelled before any frame runs, so the count stays at 2.
    e->quickTween.CancelAllDelayedCalls();
    e.Frames(3);
    EXPECT_EQ(called, 2);
}

TEST(QuickTween, ANewScaleReplacesTheRunningOne) {
    TestEngine e(0.1);
    GameObject& popup = e->scenes.CreateGameObject("popupPanel");
    // This completion hides the popup, so if it still ran after being replaced, the reopened popup
    // would vanish.
    e->quickTween.Scale(&popup, {0, 0, 0}, 0.2f, EaseType::Linear, [&] { popup.SetActive(false); });
    e.Frames(1);
    e->quickTween.Scale(&popup, {1, 1, 1}, 0.2f);  // shown again before the close ended
    // Five frames are 0.5 s, enough for the new scale to end and for the old completion to have
    // shown itself.
    e.Frames(5);
    EXPECT_TRUE(popup.activeSelf());
    EXPECT_EQ(popup.transform().localScale, Vector3(1, 1, 1));
}

}  // namespace
}  // namespace vexlo::platform

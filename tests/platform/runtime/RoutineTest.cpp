// Routines: each wait kind, scaled against real seconds under time scale 0, stopping, and the
// end-of-frame wait seeing objects destroyed during the frame already gone.
#include <gtest/gtest.h>

#include "platform/runtime/RoutineScheduler.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestSupport.h"

namespace vexlo::platform {
namespace {

using testing::Journal;
using testing::TestEngine;
using Lines = std::vector<std::string>;

// Counts live coroutine locals, so a test sees that a stopped routine's frame was destroyed.
struct LiveCounter {
    // Points at the runner's own count, so the runner must still exist when the routine's frame is
    // destroyed.
    int* live;
    explicit LiveCounter(int* l) : live(l) { ++*live; }
    ~LiveCounter() { --*live; }
    // A copy would add a decrement without an increment, so copying is ruled out.
    LiveCounter(const LiveCounter&) = delete;
    LiveCounter& operator=(const LiveCounter&) = delete;
};

class Runner : public Clonable<Runner> {
  public:
    // Must be set before the first frame: Update calls Say, which dereferences it without a check.
    Journal* journal = nullptr;
    int live = 0;

    void Say(const std::string& s) { journal->Add(s); }

    // Notes the frame number before each of n waits, then "done" on the resumption after the last.
    // Started in frame 1 with n = 2 it says "frame 1" and "frame 2", and "done" in frame 3.
    Routine Frames(int n) {
        // Lives in the coroutine's frame, so a routine stopped at a wait still runs this
        // destructor, though its body never reaches the end.
        LiveCounter guard(&live);
        for (int i = 0; i < n; ++i) {
            Say("frame " + std::to_string(engine().time.frameCount));
            co_await WaitForNextFrame{};
        }
        Say("done");
    }
    Routine Seconds(float s, bool real) {
        LiveCounter guard(&live);
        if (real) {
            co_await WaitForSecondsRealtime{s};
        } else {
            co_await WaitForSeconds{s};
        }
        Say("woke at " + std::to_string(engine().time.frameCount));
    }
    // The destroy request is made in the stretch before the first wait, that is, inside
    // StartCoroutine. The handle, unlike a reference, can still be tested after the object is
    // freed.
    Routine EndOfFrame(Handle<GameObject> doomed) {
        engine().scenes.Destroy(doomed);
        co_await WaitForEndOfFrame{};
        Say(doomed ? "still there" : "gone");
        co_await WaitForEndOfFrame{};
        Say("next end " + std::to_string(engine().time.frameCount));
    }
    // Clears the whole scheduler from inside itself, then would go on.
    Routine ClearsAll() {
        LiveCounter guard(&live);
        co_await WaitForNextFrame{};
        engine().routines.Clear();
        Say("cleared");
        co_await WaitForNextFrame{};
        Say("after clear");
    }
    // Waits first, so the exception leaves a resumption made during a frame and not the
    // StartCoroutine call itself.
    Routine Throws() {
        co_await WaitForNextFrame{};
        throw std::runtime_error("boom");
    }

  protected:
    void Update() override { Say("update"); }
    void LateUpdate() override { Say("late"); }
};

struct RoutineFixture {
    Journal j;  // outlives the engine, whose teardown may still write
    // A quarter second per frame is exact in binary, so a one-second wait takes four frames with
    // no rounding.
    TestEngine e{0.25};
    Runner* runner = nullptr;
    RoutineFixture() {
        runner = &e->scenes.CreateGameObject("runner").AddComponent<Runner>();
        runner->journal = &j;
    }
};

TEST(Routine, RunsToItsFirstWaitAtOnceThenOncePerFrameBetweenUpdateAndLateUpdate) {
    RoutineFixture f;
    f.e.Frames(1);
    f.j.Clear();
    const RoutineId id = f.runner->StartCoroutine(f.runner->Frames(2));
    EXPECT_TRUE(id);
    // No frame has run since the start, so this line was written inside StartCoroutine.
    EXPECT_EQ(f.j.lines, (Lines{"frame 1"}));
    f.e.Frames(2);
    EXPECT_EQ(f.j.lines, (Lines{"frame 1", "update", "frame 2", "late", "update", "done", "late"}));
    EXPECT_FALSE(f.e->routines.IsRunning(id));
    EXPECT_EQ(f.runner->live, 0);
}

TEST(Routine, SecondsFollowScaledTimeAndRealSecondsIgnoreTimeScale) {
    RoutineFixture f;
    f.e.Frames(1);  // frame 1 at t = 0.25
    // Started at t = 0.25, it is due at 1.25, which the fourth further frame reaches.
    f.runner->StartCoroutine(f.runner->Seconds(1.0f, false));
    f.e.Frames(4);  // t = 1.25 at frame 5
    EXPECT_TRUE(f.j.Has("woke at 5"));

    f.j.Clear();
    f.e->time.timeScale = 0;
    // Both waits begin at frame 5. Only the real one can advance: four frames of 0.25 s wake it at
    // frame 9.
    f.runner->StartCoroutine(f.runner->Seconds(1.0f, false));
    f.runner->StartCoroutine(f.runner->Seconds(1.0f, true));
    f.e.Frames(20);
    EXPECT_EQ(f.j.lines.size(), 20u * 2 + 1);  // updates, lates and the real-time wake-up only
    EXPECT_TRUE(f.j.Has("woke at 9"));
    f.e->time.timeScale = 1;
    // Scaled time stood still through frame 25, so the other wait still has its whole second to
    // go: four frames, up to 29.
    f.e.Frames(4);
    EXPECT_TRUE(f.j.Has("woke at 29"));
}

TEST(Routine, EndOfFrameWaitSeesThatFramesDestructionDone) {
    RoutineFixture f;
    Handle<GameObject> doomed = &f.e->scenes.CreateGameObject("doomed");
    int frameAtDraw = -1;
    f.e->SetRenderHook([&](Engine& e) {
        frameAtDraw = e.time.frameCount;
        f.j.Add("draw");
    });
    // Started before any frame, so the first wait ends with frame 1, after its draw, and the
    // second with frame 2. Resuming the second wait at once would print "next end 1".
    f.runner->StartCoroutine(f.runner->EndOfFrame(doomed));
    f.e.Frames(2);
    EXPECT_EQ(f.j.lines,
              (Lines{"update", "late", "draw", "gone", "update", "late", "draw", "next end 2"}));
    EXPECT_EQ(frameAtDraw, 2);
}

TEST(Routine, StopsWhenItsComponentIsDisabledStoppedOrDestroyed) {
    RoutineFixture f;
    f.e.Frames(1);
    f.runner->StartCoroutine(f.runner->Frames(100));
    f.runner->StartCoroutine(f.runner->Frames(100));
    EXPECT_EQ(f.runner->live, 2);
    f.runner->SetEnabled(false);
    // The count drops with no frame in between: disabling destroys the suspended frames at once.
    EXPECT_EQ(f.runner->live, 0);
    EXPECT_EQ(f.e->routines.Count(), 0u);

    f.runner->SetEnabled(true);
    const RoutineId a = f.runner->StartCoroutine(f.runner->Frames(100));
    f.runner->StartCoroutine(f.runner->Frames(100));
    f.runner->StopCoroutine(a);
    // Stopping by id ends that routine alone; its twin on the same component is still suspended.
    EXPECT_EQ(f.runner->live, 1);
    f.runner->StopAllCoroutines();
    EXPECT_EQ(f.runner->live, 0);

    f.runner->StartCoroutine(f.runner->Frames(100));
    f.runner->gameObject().SetActive(false);
    EXPECT_EQ(f.runner->live, 0);
    f.runner->gameObject().SetActive(true);

    Log::Capture log;
    // The scheduler has to catch and log the exception, then drop the routine; otherwise it would
    // escape through Frames and fail the test.
    f.runner->StartCoroutine(f.runner->Throws());
    f.e.Frames(2);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(f.e->routines.Count(), 0u);
}

// Clear from a running routine ends it at its next wait and stops the rest at once; every frame
// is destroyed (none leaks) and the scheduler works on.
TEST(Routine, ClearFromInsideARoutineStopsEveryRoutine) {
    RoutineFixture f;
    f.e.Frames(1);
    // One routine is added before the clearing one and one after it, so Clear has neighbours on
    // both sides to end.
    f.runner->StartCoroutine(f.runner->Frames(100));
    f.runner->StartCoroutine(f.runner->ClearsAll());
    f.runner->StartCoroutine(f.runner->Frames(100));
    f.j.Clear();
    // More frames than the clearing routine needs, so "after clear" would show up if it were ever
    // resumed again.
    f.e.Frames(3);
    EXPECT_EQ(f.j.Count("cleared"), 1);
    EXPECT_FALSE(f.j.Has("after clear"));
    EXPECT_EQ(f.runner->live, 0);
    EXPECT_EQ(f.e->routines.Count(), 0u);
    f.runner->StartCoroutine(f.runner->Frames(1));
    EXPECT_EQ(f.runner->live, 1);
    f.e.Frames(2);
    EXPECT_EQ(f.runner->live, 0);
}

TEST(Routine, RefusedOnAnInactiveComponent) {
    RoutineFixture f;
    f.runner->gameObject().SetActive(false);
    Log::Capture log;
    EXPECT_FALSE(f.runner->StartCoroutine(f.runner->Frames(3)));
    // The refused routine was already created as the argument, so this shows that no counted local
    // of it remains.
    EXPECT_EQ(f.runner->live, 0);
    EXPECT_TRUE(log.Contains("runner"));
}

}  // namespace
}  // namespace vexlo::platform

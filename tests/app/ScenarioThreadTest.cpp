// A scenario on a thread of its own, its frames served by the thread that owns the engine (the
// browser page's way): the scenario passes as it does inline, every frame runs on the owner's
// thread, and an owner that goes away cuts the run short as interrupted.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "app/GameApp.h"
#include "app/HeadlessOptions.h"
#include "app/ScenarioThread.h"
#include "support/TempDir.h"

namespace vexlo::app {
namespace {

using platform::test::TempDir;
using test::HeadlessOnFirstLevel;

// Splits a scenario run over two threads: ScenarioThread runs the given job on its own thread and
// hands it a Host, while the test's thread calls Serve to run the frames that job asks for. Serve
// returns false when no frame was waiting, and Result stays empty until the job is done, so the
// owner has to keep polling both. The second test stops serving and destroys the ScenarioThread in
// the middle of a wait.
TEST(ScenarioThread, RunsTheScenarioWithEveryFrameOnTheOwnersThread) {
    TempDir dir;
    const std::filesystem::path shot = dir / "moved.png";
    GameApp app(HeadlessOnFirstLevel(dir,
                                     "wait 1.2\nexpect-state GamePlay\nswipe-block 1 right 2\n"
                                     "wait 0.3\nexpect-text lb_moves \"1\"\nshot \"" +
                                         shot.string() + "\"\n"));
    ASSERT_FALSE(app.Start());
    const std::thread::id owner = std::this_thread::get_id();
    // Atomic because a frame on the wrong thread, the very fault looked for, would touch the
    // counters from there.
    std::atomic<int> frames{0};
    std::atomic<int> elsewhere{0};
    ScenarioRunner::Host host = app.ScenarioHost();
    // The init-capture copies the old runFrame before the assignment replaces it; calling
    // host.runFrame inside the lambda would call the lambda itself.
    host.runFrame = [&, frame = host.runFrame] {
        ++frames;
        if (std::this_thread::get_id() != owner) ++elsewhere;
        frame();
    };
    const std::filesystem::path file = dir / "run.scenario";
    // The job uses app and file by reference from the other thread, so both are declared before
    // thread and outlive it.
    ScenarioThread thread(host, [&](ScenarioRunner::Host handed) {
        return app.MakeScenarioRunner(std::move(handed))->RunFile(file);
    });
    std::optional<ScenarioRunner::Result> result;
    while (!(result = thread.Result())) {
        if (!thread.Serve()) std::this_thread::yield();
    }
    EXPECT_TRUE(result->passed) << app.ResultLine(*result);
    // One for each line of the script, from wait 1.2 to shot.
    EXPECT_EQ(result->commandsRun, 6);
    EXPECT_GT(frames.load(), 75);
    EXPECT_EQ(elsewhere.load(), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST(ScenarioThread, AnOwnerThatGoesAwayCutsTheRunShort) {
    TempDir dir;
    GameApp app(HeadlessOnFirstLevel(dir, "frames 2\nwait 30\n"));
    ASSERT_FALSE(app.Start());
    std::optional<ScenarioRunner::Result> result;
    {
        // Leaving this block destroys thread while wait 30 is still running, which is what
        // interrupts the scenario.
        ScenarioThread thread(app.ScenarioHost(), [&](ScenarioRunner::Host handed) {
            ScenarioRunner::Result r =
                app.MakeScenarioRunner(std::move(handed))->RunFile(dir / "run.scenario");
            // Kept outside the block, since thread.Result() cannot be asked once thread is gone.
            result = r;
            return r;
        });
        for (int served = 0; served < 5;) {
            if (thread.Serve()) {
                ++served;
            } else {
                std::this_thread::yield();
            }
        }
    }
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->passed);
    ASSERT_TRUE(result->failure);
    EXPECT_EQ(result->failure->line, 2);
    EXPECT_NE(result->failure->why.find("interrupted by the page closing"), std::string::npos)
        << result->failure->why;
}

}  // namespace
}  // namespace vexlo::app

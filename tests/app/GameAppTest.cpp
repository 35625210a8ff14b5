// The game program end to end in this process: a signal during a scenario fails the run at its
// line, and a wrong assets folder stops the start with a message naming it.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "app/GameApp.h"
#include "app/HeadlessOptions.h"
#include "app/Interrupts.h"
#include "support/TempDir.h"

namespace vexlo::app {
namespace {

using platform::test::TempDir;
using test::HeadlessOnFirstLevel;

// The state provider stands in for a kill arriving while line 2 runs.
TEST(GameApp, ASignalDuringAScenarioFailsItAtTheLineItStoppedOn) {
    TempDir dir;
    GameApp app(HeadlessOnFirstLevel(dir, "wait 0.2\nexpect-state GamePlay\nwait 30\n"));
    app.SetStateProvider([] {
        std::raise(SIGTERM);
        return std::string("GamePlay");
    });
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int status = app.Run();
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Interrupts::Signal(), SIGTERM);
    EXPECT_NE(
        err.find("run.scenario:2: expect-state GamePlay: interrupted by SIGTERM on this line, "
                 "after 1 commands and "),
        std::string::npos)
        << err;
    EXPECT_EQ(out.find("passed"), std::string::npos) << out;
}

TEST(GameApp, AWrongAssetsFolderStopsTheStartAndNamesIt) {
    TempDir dir;
    AppOptions o = HeadlessOnFirstLevel(dir, "wait 1\n");
    o.assetsDir = dir / "nowhere";
    GameApp app(o);
    testing::internal::CaptureStderr();
    EXPECT_EQ(app.Run(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vexlo cannot start: the assets folder " + (dir / "nowhere").string() +
                  " does not exist. Give the game's assets folder with --assets DIR or the "
                  "VEXLO_ASSETS environment variable.\n");
}

}  // namespace
}  // namespace vexlo::app

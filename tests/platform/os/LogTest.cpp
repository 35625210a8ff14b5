// The log: the console shows warnings and errors unless asked for more, while captures (the
// scenario runner's expect-log) see every line of every level.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/Log.h"

namespace vexlo::platform {
namespace {

struct ConsoleLevelCase {
    Log::Level level;
    const char* shown;  // what reaches stderr of the four lines below
};

class LogConsole : public testing::TestWithParam<ConsoleLevelCase> {
  protected:
    ~LogConsole() override { Log::SetConsoleLevel(Log::Level::Warning); }
};

TEST_P(LogConsole, ShowsItsLevelAndAboveWhileCapturesSeeAll) {
    Log::SetConsoleLevel(GetParam().level);
    Log::Capture capture;
    testing::internal::CaptureStderr();
    Log::Debug("XXXXXXXX col main block = 5");
    Log::Info("Level won");
    Log::Warning("Level not started");
    Log::Error("Could not save");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().shown);
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"XXXXXXXX col main block = 5", "Level won",
                                                         "Level not started", "Could not save"}));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LogConsole,
    testing::Values(ConsoleLevelCase{Log::Level::Warning, "Level not started\nCould not save\n"},
                    ConsoleLevelCase{Log::Level::Debug,
                                     "XXXXXXXX col main block = 5\nLevel won\nLevel not "
                                     "started\nCould not save\n"},
                    ConsoleLevelCase{Log::Level::Error, "Could not save\n"}));

TEST(Log, WarningsAndErrorsByDefault) {
    EXPECT_EQ(Log::ConsoleLevel(), Log::Level::Warning);
}

// Workers log while the main thread reads and waits on a capture, and captures come and go
// meanwhile (the ThreadSanitizer run checks this one).
TEST(Log, CapturesSeeEveryLineFromEveryThread) {
    Log::SetQuiet(true);
    Log::Capture log;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                const Log::Capture passing;  // made and gone while others write
                Log::Info("worker " + std::to_string(t) + " line " + std::to_string(i));
            }
        });
    }
    EXPECT_TRUE(log.WaitFor("worker 3 line 199", std::chrono::minutes(1)));
    for (std::thread& w : workers) w.join();
    Log::SetQuiet(false);
    EXPECT_EQ(log.Count("worker "), 800u);
    EXPECT_EQ(log.Lines().size(), 800u);
    log.Clear();
    EXPECT_FALSE(log.Contains("worker"));
}

// A bounded capture keeps the newest lines within its bytes, and a wait that goes on from
// where it stopped looks at each line once (so waiting through a flood stays linear).
TEST(Log, ABoundedCaptureKeepsTheNewestLinesAndWaitsGoOnWhereTheyStopped) {
    Log::SetQuiet(true);
    Log::Capture log(100);
    for (int i = 0; i < 50; ++i) Log::Info("line " + std::to_string(i) + ".");
    const std::vector<std::string> lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "line 49.");
    std::size_t bytes = 0;
    for (const std::string& l : lines) bytes += l.size();
    EXPECT_LE(bytes, 100u);
    EXPECT_EQ(log.Dropped() + lines.size(), 50u);
    EXPECT_FALSE(log.Contains("line 0."));
    const std::string longLine(300, 'x');
    Log::Info(longLine);  // the newest line stays even when it alone is over the bound
    EXPECT_EQ(log.Lines(), std::vector<std::string>{longLine});

    std::uint64_t next = 0;
    EXPECT_TRUE(log.WaitFor("xxx", std::chrono::milliseconds(0), next));
    EXPECT_FALSE(log.WaitFor("xxx", std::chrono::milliseconds(0), next));  // seen already
    Log::Info("xxx again");
    EXPECT_TRUE(log.WaitFor("xxx", std::chrono::milliseconds(0), next));
    EXPECT_EQ(next, 52u);
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace vexlo::platform

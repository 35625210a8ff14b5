// The log lines of a push message: escaped, capped, at most 20 entries.
#include "services/CloudMessagingController.h"

#include <gtest/gtest.h>

#include "platform/os/Log.h"

namespace vexlo::services {
namespace {

// Captures what LogMessage writes for one message and returns it as lines, so the tests can
// compare the exact text and order.
std::vector<std::string> LinesOf(const platform::net::PushMessage& m) {
    platform::Log::Capture log;
    CloudMessagingController::LogMessage(m);
    return log.Lines();
}

TEST(CloudMessagingControllerTest, WritesSenderAndEntries) {
    EXPECT_EQ(LinesOf({"ops", {{"k", "v"}}}),
              (std::vector<std::string>{"Received a new message from: ops", "Received a new message",
                                        "from: ops", "data:", "  k: v"}));
    // With no sender and no entries, the "from:" and "data:" lines are left out.
    EXPECT_EQ(LinesOf({"", {}}),
              (std::vector<std::string>{"Received a new message from: ", "Received a new message"}));
}

TEST(CloudMessagingControllerTest, EscapesCapsAndCountsTheRest) {
    platform::net::PushMessage m{"evil\nfrom: forged", {}};
    for (int i = 0; i < 25; ++i) m.data.emplace_back("key" + std::to_string(i), std::string(300, 'v'));
    const auto lines = LinesOf(m);
    // The line break in the sender is written as a backslash and an n, so it cannot start a log
    // line of its own.
    EXPECT_EQ(lines[0], "Received a new message from: evil\\nfrom: forged");
    // Four heading lines, 20 of the 25 entries, and one line counting the other 5.
    ASSERT_EQ(lines.size(), 4u + 20u + 1u);
    EXPECT_EQ(lines[4], "  key0: " + std::string(200, 'v') + "...");
    EXPECT_EQ(lines.back(), "  ... 5 more");
}

}  // namespace
}  // namespace vexlo::services

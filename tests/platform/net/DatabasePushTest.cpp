// Push messages from the loopback database: the token once, only children added after the
// first reading, those sent while the line was down, malformed messages refused, and no end to
// them however many there were.
#include <gtest/gtest.h>

#include "platform/net/DatabasePush.h"
#include "platform/os/Log.h"
#include "support/DatabasePump.h"
#include "support/LoopbackDatabaseServer.h"

namespace vexlo::platform::net {
namespace {

using nlohmann::json;

// Runs a DatabasePush over a real client and a loopback server, collecting what its callbacks
// deliver. A test may seed the server before Open, and those children count as already there; what
// it sets afterwards should arrive as messages. Callbacks run while the client is pumped, so tests
// wait through PumpUntilMessages before reading the vectors. The push is built on *db, so db is
// declared first and destroyed after it.
class DatabasePushTest : public ::testing::Test {
  protected:
    void Open() {
        std::string why;
        db = std::make_unique<RealtimeDatabase>(*Endpoint::Parse(server.url(), why),
                                                testing::FastOptions());
        push = std::make_unique<DatabasePush>(*db, "inbox");
        // Both handlers are set before the first pump, so no early event finds them missing.
        push->OnTokenReceived([&](const std::string& t) { tokens.push_back(t); });
        push->OnMessageReceived([&](const PushMessage& m) { messages.push_back(m); });
        ASSERT_TRUE(testing::PumpUntil(*db, [&] { return !tokens.empty(); }));
        // A child set before the stream opens would belong to the first reading and never become a
        // message, so Open returns only once the server has seen the stream.
        ASSERT_TRUE(server.WaitForStreams("inbox", 1));
    }
    bool PumpUntilMessages(std::size_t n) {
        // One pump may deliver several messages, hence at least n; tests that need an exact count
        // check the size themselves.
        return testing::PumpUntil(*db, [&] { return messages.size() >= n; });
    }

    testing::LoopbackDatabaseServer server;
    Log::Capture log;
    std::unique_ptr<RealtimeDatabase> db;
    std::unique_ptr<DatabasePush> push;
    std::vector<std::string> tokens;
    std::vector<PushMessage> messages;
};

TEST_F(DatabasePushTest, NewChildrenAreMessagesAndEarlierOnesAreNot) {
    server.Set("inbox", json{{"m0", {{"from", "old"}}}});
    Open();
    // m0 is repeated unchanged, m1 is new and well formed, and m2 is new but a string, so exactly
    // one message is due.
    server.Set("inbox", json{{"m0", {{"from", "old"}}},
                             {"m1", {{"from", "ops"}, {"data", {{"k", "v"}, {"n", 3}}}}},
                             {"m2", "not a message"}});
    ASSERT_TRUE(PumpUntilMessages(1));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].from, "ops");
    // Data values are delivered as text, so the number 3 becomes "3".
    const std::vector<std::pair<std::string, std::string>> data{{"k", "v"}, {"n", "3"}};
    EXPECT_EQ(messages[0].data, data);
    EXPECT_TRUE(log.Contains("Push: refused message \"m2\": it is not an object"));
    EXPECT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].size(), 40u);
}

// However much the location holds, messages go on: nothing of it is kept but the names.
TEST_F(DatabasePushTest, MessagesKeepComingPastTheValueBoundAndAcrossReconnects) {
    Open();
    const std::string pad(600, 'p');
    for (int i = 0; i < 10; ++i) {  // 10 x 600 bytes: past the 4096-byte value bound
        server.Set("inbox/m" + std::to_string(i), json{{"from", "ops"}, {"data", {{"pad", pad}}}});
    }
    ASSERT_TRUE(PumpUntilMessages(10));
    // The port is read before stopping so that the second server can take it and the client's
    // retries find it.
    const int port = server.port();
    server.Stop();
    testing::LoopbackDatabaseServer again(port);
    // m0 was already delivered and must not come again; only "late" is new, which makes 11.
    again.Set("inbox", json{{"m0", {{"from", "ops"}}}, {"late", {{"from", "while down"}}}});
    ASSERT_TRUE(PumpUntilMessages(11));
    EXPECT_EQ(messages.back().from, "while down");
    again.Patch("inbox", {{"m11", {{"from", "patched"}}}});
    ASSERT_TRUE(PumpUntilMessages(12));
    EXPECT_EQ(messages.back().from, "patched");
    // 10 before the stop, 1 from the downtime and 1 patched: a repeated m0 would make it 13.
    EXPECT_EQ(messages.size(), 12u);
}

TEST(DatabasePushReadTest, ReadMessageChecksTypes) {
    std::string why;
    // Both fields may be absent, but one that is present must have the right type: text for
    // "from", an object for "data".
    EXPECT_FALSE(DatabasePush::ReadMessage(json{{"from", 5}}, why));
    EXPECT_FALSE(DatabasePush::ReadMessage(json{{"data", "x"}}, why));
    auto m = DatabasePush::ReadMessage(json::object(), why);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->from.empty());
    EXPECT_TRUE(m->data.empty());
}

}  // namespace
}  // namespace vexlo::platform::net

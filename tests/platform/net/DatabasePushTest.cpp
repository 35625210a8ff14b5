// Push messages from the loopback database: the token once, only children added after the
// first reading, malformed messages refused.
#include "platform/net/DatabasePush.h"

#include <gtest/gtest.h>

#include "platform/os/Log.h"
#include "support/DatabasePump.h"
#include "support/LoopbackDatabaseServer.h"

namespace vexlo::platform::net {
namespace {

using nlohmann::json;

TEST(DatabasePushTest, NewChildrenAreMessagesAndEarlierOnesAreNot) {
    testing::LoopbackDatabaseServer server;
    server.Set("inbox", json{{"m0", {{"from", "old"}}}});
    std::string why;
    RealtimeDatabase db(*Endpoint::Parse(server.url(), why), testing::FastOptions());
    DatabasePush push(db, "inbox");
    Log::Capture log;
    std::vector<std::string> tokens;
    std::vector<PushMessage> messages;
    push.OnTokenReceived([&](const std::string& t) { tokens.push_back(t); });
    push.OnMessageReceived([&](const PushMessage& m) { messages.push_back(m); });
    ASSERT_TRUE(testing::PumpUntil(db, [&] { return !tokens.empty(); }));
    ASSERT_TRUE(server.WaitForStreams("inbox", 1));

    server.Set("inbox", json{{"m0", {{"from", "old"}}},
                             {"m1", {{"from", "ops"}, {"data", {{"k", "v"}, {"n", 3}}}}},
                             {"m2", "not a message"}});
    ASSERT_TRUE(testing::PumpUntil(db, [&] { return !messages.empty(); }));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].from, "ops");
    const std::vector<std::pair<std::string, std::string>> data{{"k", "v"}, {"n", "3"}};
    EXPECT_EQ(messages[0].data, data);
    EXPECT_TRUE(log.Contains("Push: refused message \"m2\": it is not an object"));
    EXPECT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].size(), 40u);
}

TEST(DatabasePushTest, ReadMessageChecksTypes) {
    std::string why;
    EXPECT_FALSE(DatabasePush::ReadMessage(json{{"from", 5}}, why));
    EXPECT_FALSE(DatabasePush::ReadMessage(json{{"data", "x"}}, why));
    auto m = DatabasePush::ReadMessage(json::object(), why);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->from.empty());
    EXPECT_TRUE(m->data.empty());
}

}  // namespace
}  // namespace vexlo::platform::net

// The database client against a loopback server: values arriving, changing and deleted as
// changes; one stream for several children of one location; the value's size bound; the server
// going away mid-stream and coming back; bad events refused with nothing changed.
#include <gtest/gtest.h>

#include "platform/net/RealtimeDatabase.h"
#include "platform/os/Log.h"
#include "support/DatabasePump.h"
#include "support/LoopbackDatabaseServer.h"

namespace vexlo::platform::net {
namespace {

using nlohmann::json;
using testing::EndpointOf;
using testing::FastOptions;
using testing::LoopbackDatabaseServer;
using testing::PumpUntil;

struct Heard {
    std::optional<std::string> error;
    std::string path;
    json data;
    json value;
};

struct Follower {
    std::vector<Heard> events;
    RealtimeDatabase::Listener listener() {
        return [this](const DatabaseEvent& e) {
            events.push_back({e.error, e.path, e.data, e.value ? *e.value : json()});
        };
    }
    bool HasValue(const json& v) const {
        return !events.empty() && !events.back().error && events.back().value == v;
    }
};

class RealtimeDatabaseTest : public ::testing::Test {
  protected:
    // Follows "score" holding `value` until its value has arrived.
    bool FollowScore(const json& value, DatabaseOptions options = FastOptions()) {
        server.Set("score", value);
        db = std::make_unique<RealtimeDatabase>(EndpointOf(server.url()), options);
        db->Subscribe("score", f.listener());
        return PumpUntil(*db, [&] { return f.HasValue(value); });
    }

    LoopbackDatabaseServer server;
    Log::Capture log;
    std::unique_ptr<RealtimeDatabase> db;
    Follower f;
};

TEST_F(RealtimeDatabaseTest, ValuesArriveChangeAndDisappear) {
    ASSERT_TRUE(FollowScore(5));

    server.Set("score", json("7"));
    ASSERT_TRUE(PumpUntil(*db, [&] { return f.HasValue("7"); }));
    server.Patch("score", {{"a", 1}});
    ASSERT_TRUE(PumpUntil(*db, [&] { return f.HasValue(json{{"a", 1}}); }));
    EXPECT_EQ(f.events.back().path, "/a");
    EXPECT_EQ(f.events.back().data, 1);
    server.Set("score", nullptr);
    ASSERT_TRUE(PumpUntil(*db, [&] { return f.HasValue(nullptr); }));
    EXPECT_EQ(f.events.size(), 4u);
}

TEST_F(RealtimeDatabaseTest, OneStreamFollowsTheNamedChildrenOfALocation) {
    server.Set("name", "Ann");
    server.Set("score", 3);
    server.Set("messages", json{{"m1", {{"from", "ops"}}}});
    db = std::make_unique<RealtimeDatabase>(EndpointOf(server.url()), FastOptions());
    db->Subscribe("", f.listener(), {.children = {"name", "score", "IsAdmob"}});
    ASSERT_TRUE(PumpUntil(*db, [&] { return f.HasValue(json{{"name", "Ann"}, {"score", 3}}); }));

    server.Set("messages/m2", json{{"from", "ops"}});  // not followed: never heard, never kept
    server.Set("name", "Bo");
    ASSERT_TRUE(PumpUntil(*db, [&] { return f.HasValue(json{{"name", "Bo"}, {"score", 3}}); }));
    ASSERT_EQ(f.events.size(), 2u);
    EXPECT_EQ(f.events[1].path, "/name");
    EXPECT_EQ(f.events[1].data, "Bo");
    EXPECT_EQ(server.StreamsOpened(""), 1);
    EXPECT_EQ(server.StreamsOpened("name"), 0);
}

TEST_F(RealtimeDatabaseTest, AnAbsentValueIsHeardOnceAtFirst) {
    db = std::make_unique<RealtimeDatabase>(EndpointOf(server.url()), FastOptions());
    db->Subscribe("score", f.listener());
    ASSERT_TRUE(PumpUntil(*db, [&] { return !f.events.empty(); }));
    EXPECT_TRUE(f.HasValue(nullptr));
}

TEST_F(RealtimeDatabaseTest, AValuePastItsBoundIsRefusedAndTheRestKept) {
    ASSERT_TRUE(FollowScore(json::object({{"k0", "x"}})));
    const std::string kilobyte(900, 'v');
    for (int i = 1; i <= 6; ++i) server.Set("score/k" + std::to_string(i), kilobyte);
    server.Set("score/k0", "last");
    ASSERT_TRUE(PumpUntil(*db, [&] { return !f.events.empty() && f.events.back().path == "/k0"; }));
    // Four such children fit the 4096-byte bound beside k0; the others were refused, not kept.
    const json& value = f.events.back().value;
    EXPECT_EQ(value.size(), 5u) << value.dump().size();
    EXPECT_TRUE(value.contains("k4"));
    EXPECT_FALSE(value.contains("k5"));
    EXPECT_LE(value.dump().size(), 4096u);
    EXPECT_TRUE(log.Contains("the value would pass 4096 bytes; the value is kept"));
    EXPECT_EQ(log.Count("the value would pass"), 1u) << "the second refusal is folded";
}

TEST_F(RealtimeDatabaseTest, ReconnectsWhenTheServerDiesAndComesBack) {
    ASSERT_TRUE(FollowScore(1));
    ASSERT_TRUE(server.WaitForStreams("score", 1));
    const int port = server.port();

    server.Stop();
    LoopbackDatabaseServer again(port);
    ASSERT_EQ(again.port(), port);
    again.Set("score", 2);
    ASSERT_TRUE(PumpUntil(*db, [&] { return f.HasValue(2); }));
    EXPECT_TRUE(log.Contains(
        "Database: stream of \"score\" at http://127.0.0.1:" + std::to_string(port) + " ended"));
    EXPECT_TRUE(log.Contains("Database: next try of \"score\""));
}

TEST_F(RealtimeDatabaseTest, StalledStreamIsDroppedAndFollowedAgain) {
    server.Set("score", 1);
    server.StallNewStreams(true);
    auto options = FastOptions();
    options.readTimeout = std::chrono::milliseconds(200);
    db = std::make_unique<RealtimeDatabase>(EndpointOf(server.url()), options);
    db->Subscribe("score", f.listener());
    ASSERT_TRUE(server.WaitForStreams("score", 2));
    EXPECT_TRUE(log.WaitFor("ended (no data for 0.2 s)", std::chrono::seconds(10)));
    db->DispatchPending();
    EXPECT_TRUE(f.events.empty());
}

// Each bad event is followed by a good one on the same stream, so once the good value has
// arrived the bad one was certainly read.
struct BadEvent {
    const char* what;
    std::string text;
    const char* logged;
};

class RefusedEventTest : public RealtimeDatabaseTest,
                         public ::testing::WithParamInterface<BadEvent> {};

TEST_P(RefusedEventTest, IsLoggedAndChangesNothing) {
    ASSERT_TRUE(FollowScore(json{{"a", 1}}));
    ASSERT_TRUE(server.WaitForStreams("score", 1));

    server.SendRaw("score", GetParam().text);
    server.Set("score/b", 2);
    ASSERT_TRUE(PumpUntil(*db, [&] { return f.HasValue(json{{"a", 1}, {"b", 2}}); }));
    ASSERT_EQ(f.events.size(), 2u) << "the bad event changed the value";
    EXPECT_TRUE(log.Contains(GetParam().logged)) << GetParam().what;
    EXPECT_TRUE(log.Contains("; the value is kept"));
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << "server text reached the log raw";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Events, RefusedEventTest,
    ::testing::Values(
        BadEvent{"not JSON", "event: put\ndata: {\"path\": \"/\", \"data\": \n\n",
                 "is not valid JSON"},
        BadEvent{"no path", "event: put\ndata: {\"data\": 9}\n\n", "lacks a text \"path\""},
        BadEvent{"patch of a number", "event: patch\ndata: {\"path\": \"/\", \"data\": 9}\n\n",
                 "unusable path or data"},
        BadEvent{"a key no database allows",
                 "event: put\ndata: {\"path\": \"/a.b\", \"data\": 9}\n\n",
                 "unusable path or data"},
        BadEvent{
            "oversized",
            "event: put\ndata: {\"path\": \"/\", \"data\": \"" + std::string(5000, 'x') + "\"}\n\n",
            "is larger than 1024 bytes"},
        BadEvent{"oversized, with terminal escapes in its name",
                 "event: \x1b]0;owned\x07\ndata: " + std::string(5000, 'x') + "\n\n",
                 "a \"\\x1B]0;owned\\x07\" event is larger than 1024 bytes"},
        BadEvent{"too deep",
                 "event: put\ndata: {\"path\": \"/\", \"data\": " + std::string(100, '[') +
                     std::string(100, ']') + "}\n\n",
                 "nested deeper than"}));

TEST_F(RealtimeDatabaseTest, KeepAliveAndNamesWithoutDataChangeNothingAndCancelEnds) {
    ASSERT_TRUE(FollowScore(1));
    ASSERT_TRUE(server.WaitForStreams("score", 1));
    // A name without data is no event: this "cancel" cancels nothing.
    server.SendRaw("score", "event: cancel\n\nevent: keep-alive\ndata: null\n\n");
    server.Set("score", 2);
    ASSERT_TRUE(PumpUntil(*db, [&] { return f.HasValue(2); }));
    server.SendRaw("score", "event: cancel\ndata: null\n\n");
    ASSERT_TRUE(PumpUntil(*db, [&] { return f.events.back().error.has_value(); }));
    EXPECT_EQ(f.events.size(), 3u);
    EXPECT_EQ(*f.events.back().error, "the server cancelled the subscription");
    EXPECT_TRUE(log.Contains("Database: the server cancelled \"score\""));
    EXPECT_EQ(server.StreamsOpened("score"), 1);
}

TEST_F(RealtimeDatabaseTest, ServerErrorReachesTheListenerOnce) {
    server.FailStreams("score", 401);
    db = std::make_unique<RealtimeDatabase>(EndpointOf(server.url()), FastOptions());
    db->Subscribe("score", f.listener());
    ASSERT_TRUE(PumpUntil(*db, [&] { return !f.events.empty(); }));
    ASSERT_TRUE(f.events.front().error);
    EXPECT_EQ(*f.events.front().error, "the server answered HTTP 401");
    ASSERT_TRUE(server.WaitForStreams("score", 3));  // tried again, and heard again only once
    db->DispatchPending();
    EXPECT_EQ(f.events.size(), 1u);
}

TEST_F(RealtimeDatabaseTest, UnsubscribedListenerHearsNothingMore) {
    server.Set("score", 1);
    db = std::make_unique<RealtimeDatabase>(EndpointOf(server.url()), FastOptions());
    Follower other;
    const auto id = db->Subscribe("score", f.listener());
    db->Subscribe("name", other.listener());
    ASSERT_TRUE(PumpUntil(*db, [&] { return f.HasValue(1) && !other.events.empty(); }));
    db->Unsubscribe(id);
    server.Set("score", 2);
    server.Set("name", "x");
    ASSERT_TRUE(PumpUntil(*db, [&] { return other.HasValue("x"); }));
    EXPECT_EQ(f.events.size(), 1u);
}

TEST_F(RealtimeDatabaseTest, WritesArePuts) {
    db = std::make_unique<RealtimeDatabase>(EndpointOf(server.url()), FastOptions());
    db->SetValueAsync("score", 42);
    auto written = server.WaitForWrite("score");
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, 42);
}

TEST_F(RealtimeDatabaseTest, HttpsIsNeverDowngraded) {
    // A plain server spoken to over https: the TLS handshake fails and nothing is read.
    server.Set("score", 1);
    db = std::make_unique<RealtimeDatabase>(
        EndpointOf("https://127.0.0.1:" + std::to_string(server.port())), FastOptions());
    db->Subscribe("score", f.listener());
    EXPECT_TRUE(log.WaitFor("Database: stream of \"score\" at https://127.0.0.1",
                            std::chrono::seconds(10)));
    EXPECT_TRUE(log.Contains("the secure connection could not be made"));
    db->DispatchPending();
    EXPECT_TRUE(f.events.empty());
}

TEST_F(RealtimeDatabaseTest, UnusableLocationIsNotFollowed) {
    db = std::make_unique<RealtimeDatabase>(EndpointOf(server.url()), FastOptions());
    EXPECT_EQ(db->Subscribe("../secret", f.listener()), 0);
    EXPECT_TRUE(log.Contains("is not a usable location"));
}

}  // namespace
}  // namespace vexlo::platform::net

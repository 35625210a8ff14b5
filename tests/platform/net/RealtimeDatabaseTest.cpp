// The database client against a loopback server: values arriving, changing and deleted; the
// server going away mid-stream and coming back; bad events refused with nothing changed.
#include "platform/net/RealtimeDatabase.h"

#include <gtest/gtest.h>

#include "platform/os/Log.h"
#include "support/DatabasePump.h"
#include "support/LoopbackDatabaseServer.h"

namespace vexlo::platform::net {
namespace {

using nlohmann::json;
using testing::FastOptions;
using testing::LoopbackDatabaseServer;
using testing::PumpUntil;

Endpoint EndpointOf(const LoopbackDatabaseServer& server) {
    std::string why;
    auto e = Endpoint::Parse(server.url(), why);
    EXPECT_TRUE(e) << why;
    return *e;
}

struct Follower {
    std::vector<DatabaseEvent> events;
    RealtimeDatabase::Listener listener() {
        return [this](const DatabaseEvent& e) { events.push_back(e); };
    }
    bool HasValue(const json& v) const {
        return !events.empty() && !events.back().error && events.back().value == v;
    }
};

class RealtimeDatabaseTest : public ::testing::Test {
  protected:
    // Follows "score" holding `value` until its value and its stream have arrived.
    bool FollowScore(const json& value) {
        server.Set("score", value);
        db = std::make_unique<RealtimeDatabase>(EndpointOf(server), FastOptions());
        db->Subscribe("score", f.listener());
        return PumpUntil(*db, [&] { return f.HasValue(value); }) && server.WaitForStreams("score", 1);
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
    server.Set("score", nullptr);
    ASSERT_TRUE(PumpUntil(*db, [&] { return f.HasValue(nullptr); }));
    // The GET and the stream's first put both carry 5: the listener heard it once.
    EXPECT_EQ(f.events.size(), 4u);
}

TEST_F(RealtimeDatabaseTest, EachSubscriptionFollowsItsOwnChild) {
    server.Set("name", "Ann");
    server.Set("IsAdmob", "true");
    db = std::make_unique<RealtimeDatabase>(EndpointOf(server), FastOptions());
    Follower name, admob;
    db->Subscribe("name", name.listener());
    db->Subscribe("IsAdmob", admob.listener());
    ASSERT_TRUE(PumpUntil(*db, [&] { return name.HasValue("Ann") && admob.HasValue("true"); }));
    ASSERT_TRUE(server.WaitForStreams("name", 1));
    server.Set("name", "Bo");
    ASSERT_TRUE(PumpUntil(*db, [&] { return name.HasValue("Bo"); }));
    EXPECT_EQ(admob.events.size(), 1u);
}

TEST_F(RealtimeDatabaseTest, ReconnectsWhenTheServerDiesAndComesBack) {
    ASSERT_TRUE(FollowScore(1));
    const int port = server.port();

    server.Stop();
    LoopbackDatabaseServer again(port);
    ASSERT_EQ(again.port(), port);
    again.Set("score", 2);
    ASSERT_TRUE(PumpUntil(*db, [&] { return f.HasValue(2); }));
    EXPECT_TRUE(again.WaitForStreams("score", 1));
    EXPECT_TRUE(log.Contains("Database: stream of http://127.0.0.1:" + std::to_string(port) +
                             "/score.json ended"));
    EXPECT_TRUE(log.Contains("; next try in 1 ms"));
}

TEST_F(RealtimeDatabaseTest, StalledStreamIsDroppedAndFollowedAgain) {
    server.Set("score", 1);
    server.StallNewStreams(true);
    auto options = FastOptions();
    options.readTimeout = std::chrono::milliseconds(200);
    db = std::make_unique<RealtimeDatabase>(EndpointOf(server), options);
    db->Subscribe("score", f.listener());
    ASSERT_TRUE(PumpUntil(*db, [&] { return f.HasValue(1); }));  // from the GET
    ASSERT_TRUE(server.WaitForStreams("score", 2));
    EXPECT_TRUE(log.Contains("no data for a while or the line dropped"));
    EXPECT_EQ(f.events.size(), 1u);
}

// Each bad event is followed by a good one on the same stream, so once the good value has
// arrived the bad one was certainly read.
struct BadEvent {
    const char* what;
    std::string text;
    const char* logged;
};

class RefusedEventTest : public RealtimeDatabaseTest, public ::testing::WithParamInterface<BadEvent> {};

TEST_P(RefusedEventTest, IsLoggedAndChangesNothing) {
    ASSERT_TRUE(FollowScore(1));

    server.SendRaw("score", GetParam().text);
    server.Set("score", 2);
    ASSERT_TRUE(PumpUntil(*db, [&] { return f.HasValue(2); }));
    ASSERT_EQ(f.events.size(), 2u) << "the bad event changed the value";
    EXPECT_TRUE(log.Contains(GetParam().logged)) << GetParam().what;
    EXPECT_TRUE(log.Contains("; the value is kept"));
}

INSTANTIATE_TEST_SUITE_P(
    Events, RefusedEventTest,
    ::testing::Values(
        BadEvent{"not JSON", "event: put\ndata: {\"path\": \"/\", \"data\": \n\n", "is not valid JSON"},
        BadEvent{"no path", "event: put\ndata: {\"data\": 9}\n\n", "lacks a text \"path\""},
        BadEvent{"patch of a number", "event: patch\ndata: {\"path\": \"/\", \"data\": 9}\n\n",
                 "unusable path or data"},
        BadEvent{"oversized", "event: put\ndata: {\"path\": \"/\", \"data\": \"" +
                                  std::string(5000, 'x') + "\"}\n\n",
                 "is larger than 1024 bytes"},
        BadEvent{"too deep", "event: put\ndata: {\"path\": \"/\", \"data\": " +
                                 std::string(100, '[') + std::string(100, ']') + "}\n\n",
                 "nested deeper than"}));

TEST_F(RealtimeDatabaseTest, KeepAliveChangesNothingAndCancelEndsTheSubscription) {
    ASSERT_TRUE(FollowScore(1));
    server.SendRaw("score", "event: keep-alive\ndata: null\n\n");
    server.SendRaw("score", "event: cancel\ndata: null\n\n");
    ASSERT_TRUE(PumpUntil(*db, [&] { return !f.events.empty() && f.events.back().error; }));
    EXPECT_EQ(f.events.size(), 2u);
    EXPECT_TRUE(log.Contains("Database: the server cancelled"));
    EXPECT_EQ(server.StreamsOpened("score"), 1);
}

TEST_F(RealtimeDatabaseTest, ServerErrorReachesTheListenerAsAnError) {
    server.FailReads("score", 401);
    db = std::make_unique<RealtimeDatabase>(EndpointOf(server), FastOptions());
    db->Subscribe("score", f.listener());
    ASSERT_TRUE(PumpUntil(*db, [&] { return !f.events.empty(); }));
    ASSERT_TRUE(f.events.front().error);
    EXPECT_EQ(*f.events.front().error, "the server answered HTTP 401");
}

TEST_F(RealtimeDatabaseTest, OversizedValueIsRefused) {
    server.Set("score", std::string(5000, 'y'));
    db = std::make_unique<RealtimeDatabase>(EndpointOf(server), FastOptions());
    db->Subscribe("score", f.listener());
    EXPECT_TRUE(log.WaitFor("its value is larger than 4096 bytes", std::chrono::seconds(10)));
    db->DispatchPending();
    EXPECT_TRUE(f.events.empty());
}

TEST_F(RealtimeDatabaseTest, UnsubscribedListenerHearsNothingMore) {
    server.Set("score", 1);
    db = std::make_unique<RealtimeDatabase>(EndpointOf(server), FastOptions());
    Follower other;
    const auto id = db->Subscribe("score", f.listener());
    db->Subscribe("name", other.listener());
    ASSERT_TRUE(PumpUntil(*db, [&] { return f.HasValue(1); }));
    ASSERT_TRUE(server.WaitForStreams("name", 1));
    db->Unsubscribe(id);
    server.Set("score", 2);
    server.Set("name", "x");
    ASSERT_TRUE(PumpUntil(*db, [&] { return other.HasValue("x"); }));
    EXPECT_EQ(f.events.size(), 1u);
}

TEST_F(RealtimeDatabaseTest, WritesArePuts) {
    db = std::make_unique<RealtimeDatabase>(EndpointOf(server), FastOptions());
    db->SetValueAsync("score", 42);
    auto written = server.WaitForWrite("score");
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, 42);
}

TEST_F(RealtimeDatabaseTest, HttpsIsNeverDowngraded) {
    // A plain server spoken to over https: the TLS handshake fails and nothing is read.
    std::string why;
    auto endpoint = Endpoint::Parse("https://127.0.0.1:" + std::to_string(server.port()), why);
    ASSERT_TRUE(endpoint) << why;
    server.Set("score", 1);
    db = std::make_unique<RealtimeDatabase>(*endpoint, FastOptions());
    db->Subscribe("score", f.listener());
    EXPECT_TRUE(log.WaitFor("Database: cannot read https://127.0.0.1", std::chrono::seconds(10)));
    EXPECT_TRUE(log.Contains("the secure connection could not be made"));
    db->DispatchPending();
    EXPECT_TRUE(f.events.empty());
}

TEST_F(RealtimeDatabaseTest, UnusableChildIsNotFollowed) {
    db = std::make_unique<RealtimeDatabase>(EndpointOf(server), FastOptions());
    EXPECT_EQ(db->Subscribe("../secret", f.listener()), 0);
    EXPECT_TRUE(log.Contains("is not a usable child name"));
}

}  // namespace
}  // namespace vexlo::platform::net

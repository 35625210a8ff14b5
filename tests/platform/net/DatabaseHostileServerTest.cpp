// The database client against servers that misbehave on purpose, all on loopback: endless
// headers, a stream that hangs up after each keep-alive, redirects elsewhere, a flood faster
// than the game reads. Each must leave memory, the log and the server's other users alone.
#include <gtest/gtest.h>

#include <regex>

#include "platform/net/RealtimeDatabase.h"
#include "platform/os/Log.h"
#include "support/DatabasePump.h"
#include "support/LoopbackDatabaseServer.h"
#include "support/RawLoopbackServer.h"

namespace vexlo::platform::net {
namespace {

using nlohmann::json;
using testing::EndpointOf;
using testing::FastOptions;
using testing::LoopbackDatabaseServer;
using testing::PumpUntil;
using testing::RawConnection;
using testing::RawLoopbackServer;

// The numbers a pattern's first group matched, line by line, in order.
std::vector<long> Numbers(const std::vector<std::string>& lines, const std::string& pattern) {
    std::vector<long> out;
    const std::regex re(pattern);
    for (const std::string& line : lines) {
        std::smatch m;
        if (std::regex_search(line, m, re)) out.push_back(std::stol(m[1]));
    }
    return out;
}

struct HeaderFlood {
    const char* what;
    std::string repeated;  // written again and again after the status line
    const char* logged;
};

class HeaderFloodTest : public ::testing::TestWithParam<HeaderFlood> {};

TEST_P(HeaderFloodTest, IsRefusedAndTheLineDropped) {
    RawLoopbackServer server([](RawConnection& c) {
        if (c.ReadRequest().empty()) return;
        if (!c.Write("HTTP/1.1 200 OK\r\n")) return;
        while (c.Write(GetParam().repeated)) {
        }
    });
    Log::Capture log;
    {
        RealtimeDatabase db(EndpointOf(server.url()), FastOptions());
        db.Subscribe("score", [](const DatabaseEvent&) {});
        // The client hung up on the flood, and tried again later.
        ASSERT_TRUE(server.WaitForEnded(1));
        ASSERT_TRUE(server.WaitForAccepted(2));
    }
    EXPECT_TRUE(log.Contains("Database: stream of \"score\" at " +
                             EndpointOf(server.url()).Origin() + " ended (" + GetParam().logged +
                             ")"))
        << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, HeaderFloodTest,
    ::testing::Values(HeaderFlood{"one endless header line", std::string(65536, 'a'),
                                  "the reply is too large to read"},
                      HeaderFlood{"endless header lines",
                                  "X-Pad: " + std::string(100, 'a') + "\r\n",
                                  "the reply's headers are larger than 2048 bytes"}));

// A server that closes every stream after one keep-alive: the waits grow all the same, the
// streams do not come back in step, and one warning stands for all the drops.
TEST(DatabaseHostileServerTest, HangingUpAfterEachKeepAliveMakesTheWaitsGrow) {
    LoopbackDatabaseServer server;
    server.Set("score", 1);
    server.Set("name", "Ann");
    server.HangUpAfterKeepAlive(true);
    auto options = FastOptions();
    options.backoff.initial = std::chrono::milliseconds(8);
    options.backoff.maximum = std::chrono::milliseconds(64);
    Log::Capture log;
    auto db =
        std::make_unique<RealtimeDatabase>(EndpointOf(server.url() + "/?auth=SECRET"), options);
    db->Subscribe("score", [](const DatabaseEvent&) {});
    db->Subscribe("name", [](const DatabaseEvent&) {});
    ASSERT_TRUE(server.WaitForStreams("score", 6));
    ASSERT_TRUE(server.WaitForStreams("name", 6));
    ASSERT_TRUE(log.WaitFor("after 5 failed in a row", std::chrono::seconds(10)));
    const auto lines = log.Lines();

    const auto counts = Numbers(lines, "next try of \"score\" .* after ([0-9]+) failed in a row");
    ASSERT_GE(counts.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(counts[i], static_cast<long>(i + 1));
    const auto score = Numbers(lines, "next try of \"score\" at .* in ([0-9]+) ms");
    const auto name = Numbers(lines, "next try of \"name\" at .* in ([0-9]+) ms");
    ASSERT_GE(std::min(score.size(), name.size()), 5u);
    EXPECT_NE(std::vector<long>(score.begin(), score.begin() + 5),
              std::vector<long>(name.begin(), name.begin() + 5));
    EXPECT_EQ(log.Count("Database: stream of \"score\""), 1u) << "the drops were not folded";

    db.reset();  // the folded drops are counted in one line
    const auto folded = Numbers(
        log.Lines(),
        "stream of \"score\" .*ended \\(the server closed it\\).*\\[([0-9]+) more times\\]");
    ASSERT_EQ(folded.size(), 1u);
    EXPECT_GE(folded[0], 4);
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    }
}

TEST(DatabaseHostileServerTest, RedirectsAreFollowedOnlyOnTheirOrigin) {
    LoopbackDatabaseServer server;
    LoopbackDatabaseServer elsewhere;
    server.Set("score", 5);
    elsewhere.Set("score", 666);
    server.RedirectStreams("moved", server.url() + "/score.json");
    server.RedirectStreams("away", elsewhere.url() + "/score.json");
    Log::Capture log;
    RealtimeDatabase db(EndpointOf(server.url()), FastOptions());
    json moved;
    db.Subscribe("moved", [&](const DatabaseEvent& e) { moved = *e.value; });
    db.Subscribe("away", [](const DatabaseEvent&) { ADD_FAILURE() << "heard another origin"; });
    ASSERT_TRUE(PumpUntil(db, [&] { return moved == 5; }));
    EXPECT_TRUE(log.WaitFor(
        "ended (redirected to " + EndpointOf(elsewhere.url()).Origin() + ", which is not followed)",
        std::chrono::seconds(10)));
    EXPECT_EQ(elsewhere.StreamsOpened("score"), 0);
}

// The game reads nothing for a while: the stream stops reading once the queue is full (the
// server waits), and when the game catches up every change arrives, in order.
TEST(DatabaseHostileServerTest, TheGameFallingBehindPausesTheStreamAndLosesNothing) {
    LoopbackDatabaseServer server;
    server.Set("score", 0);
    Log::Capture log;
    RealtimeDatabase db(EndpointOf(server.url()), FastOptions());
    std::vector<json> heard;
    db.Subscribe("score", [&](const DatabaseEvent& e) { heard.push_back(e.data); });
    ASSERT_TRUE(PumpUntil(db, [&] { return !heard.empty(); }));
    ASSERT_TRUE(server.WaitForStreams("score", 1));

    const std::string pad(200, 'p');
    std::string flood;
    for (int i = 1; i <= 200; ++i) {
        flood +=
            "event: put\ndata: " + json{{"path", "/"}, {"data", {{"i", i}, {"pad", pad}}}}.dump() +
            "\n\n";
    }
    server.SendRaw("score", flood);
    ASSERT_TRUE(log.WaitFor("the game is behind; reading \"score\"", std::chrono::seconds(10)));
    // At most the bound and what one read of the socket brought.
    EXPECT_LE(db.QueuedBytes(), 4096u + 16384u + 1024u);

    ASSERT_TRUE(PumpUntil(db, [&] { return heard.back().value("i", 0) == 200; }));
    ASSERT_EQ(heard.size(), 201u);
    for (int i = 1; i <= 200; ++i) EXPECT_EQ(heard[static_cast<std::size_t>(i)]["i"], i);
}

}  // namespace
}  // namespace vexlo::platform::net

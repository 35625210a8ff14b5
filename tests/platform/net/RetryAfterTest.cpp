// Retry-After on 429 and 503 answers: its two forms read, the wait honoured by the streams and
// the writes within bounds, and ignored on other answers. Loopback servers only; no test waits
// for the long waits it checks (the wait is read from the client's own line, then it stops).
#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <regex>

#include "platform/net/RealtimeDatabase.h"
#include "platform/net/RetryAfter.h"
#include "platform/os/Log.h"
#include "support/DatabasePump.h"
#include "support/RawLoopbackServer.h"

namespace vexlo::platform::net {
namespace {

using namespace std::chrono_literals;
using testing::EndpointOf;
using testing::FastOptions;
using testing::RawConnection;
using testing::RawLoopbackServer;

// The HTTP date of a time.
std::string HttpDate(std::chrono::system_clock::time_point at) {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm tm{};
    ::gmtime_r(&t, &tm);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return text;
}

TEST(RetryAfter, ReadsSecondsAndDates) {
    const auto now = std::chrono::system_clock::from_time_t(1700000000);
    EXPECT_EQ(RetryAfter::Parse("120", now), 120s);
    EXPECT_EQ(RetryAfter::Parse(" 0 \r\n", now), 0s);
    EXPECT_EQ(RetryAfter::Parse("99999999999999999999999", now), 24h);  // no overflow
    EXPECT_EQ(RetryAfter::Parse(HttpDate(now + 90s), now), 90s);
    EXPECT_EQ(RetryAfter::Parse(HttpDate(now - 90s), now), 0s);  // the past: no wait
    for (const char* bad : {"", "-5", "1.5", "soon", "12 s", "Wed, 99 Foo 2015"}) {
        EXPECT_EQ(RetryAfter::Parse(bad, now), std::nullopt) << bad;
    }
    EXPECT_TRUE(RetryAfter::Honoured(429));
    EXPECT_TRUE(RetryAfter::Honoured(503));
    EXPECT_FALSE(RetryAfter::Honoured(500));
}

struct RefusedStream {
    const char* name;
    std::string answer;  // status line and headers of every reply
    long lowest;         // the wait before the next try, in ms, lies in [lowest, highest]
    long highest;
};

void PrintTo(const RefusedStream& c, std::ostream* os) {
    *os << c.name;
}

class RetryAfterStreamTest : public ::testing::TestWithParam<RefusedStream> {};

TEST_P(RetryAfterStreamTest, TheNextTryWaitsAsLongAsTheServerAskedWithinBounds) {
    std::string reply = GetParam().answer + "Content-Length: 0\r\nConnection: close\r\n\r\n";
    if (const auto at = reply.find("{in 6 s}"); at != std::string::npos) {
        reply.replace(at, 8, HttpDate(std::chrono::system_clock::now() + 6s));
    }
    RawLoopbackServer server([&reply](RawConnection& c) {
        if (!c.ReadRequest().empty()) c.Write(reply);
    });
    auto options = FastOptions();
    options.maxRetryAfter = 8s;
    Log::Capture log;
    std::optional<long> wait;
    {
        RealtimeDatabase db(EndpointOf(server.url()), options);
        db.Subscribe("score", [](const DatabaseEvent&) {});
        ASSERT_TRUE(log.WaitFor("next try of \"score\"", 10s));
        const std::regex re("next try of \"score\" at .* in ([0-9]+) ms");
        for (const std::string& line : log.Lines()) {
            std::smatch m;
            if (!wait && std::regex_search(line, m, re)) wait = std::stol(m[1]);
        }
    }
    ASSERT_TRUE(wait);
    EXPECT_GE(*wait, GetParam().lowest);
    EXPECT_LE(*wait, GetParam().highest);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RetryAfterStreamTest,
    ::testing::Values(
        RefusedStream{"Unavailable", "HTTP/1.1 503 Service Unavailable\r\nRetry-After: 7\r\n", 7000,
                      7000},
        RefusedStream{"TooManyRequests", "HTTP/1.1 429 Too Many Requests\r\nRetry-After: 5\r\n",
                      5000, 5000},
        RefusedStream{"PastTheBound", "HTTP/1.1 503 Service Unavailable\r\nRetry-After: 86400\r\n",
                      8000, 8000},
        RefusedStream{"ADate", "HTTP/1.1 503 Service Unavailable\r\nRetry-After: {in 6 s}\r\n",
                      3000, 6000},
        // Another status, or a value of neither form: the backoff's own short wait.
        RefusedStream{"OtherStatus", "HTTP/1.1 500 Internal Server Error\r\nRetry-After: 7\r\n", 0,
                      20},
        RefusedStream{"Unreadable", "HTTP/1.1 503 Service Unavailable\r\nRetry-After: soon\r\n", 0,
                      20}),
    [](const ::testing::TestParamInfo<RefusedStream>& p) { return p.param.name; });

// A write answered 503 is sent again once the server's wait (cut to the bound here) is over,
// and only then; the next write goes after it.
TEST(RetryAfterWriteTest, ARefusedWriteIsSentAgainAfterTheWait) {
    std::atomic<int> puts{0};
    RawLoopbackServer server([&puts](RawConnection& c) {
        const std::string head = c.ReadRequest();
        if (head.empty()) return;
        const bool first = puts.fetch_add(1) == 0;
        c.Write(first ? "HTTP/1.1 503 Service Unavailable\r\nRetry-After: 30\r\n"
                        "Content-Length: 0\r\nConnection: close\r\n\r\n"
                      : "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                        "Content-Length: 1\r\nConnection: close\r\n\r\n1");
    });
    auto options = FastOptions();
    options.maxRetryAfter = 300ms;
    Log::Capture log;
    RealtimeDatabase db(EndpointOf(server.url()), options);
    db.SetValueAsync("score", 1);
    ASSERT_TRUE(log.WaitFor("Database: writing \"score\" at " + EndpointOf(server.url()).Origin() +
                                " answered HTTP 503; trying again in 300 ms",
                            10s));
    EXPECT_EQ(puts.load(), 1);
    ASSERT_TRUE(server.WaitForEnded(2));
    EXPECT_EQ(puts.load(), 2);
    db.SetValueAsync("name", "Ann");
    ASSERT_TRUE(server.WaitForEnded(3));
    EXPECT_EQ(puts.load(), 3);
}

}  // namespace
}  // namespace vexlo::platform::net

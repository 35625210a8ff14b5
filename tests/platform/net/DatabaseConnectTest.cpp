// Where the database client connects and how it lets go, on loopback only: a name goes to the
// addresses its lookup gave (over https with the certificate checked against the name),
// localhost and literals are never looked up, an IPv6 literal with letters works, and
// destroying the client never waits on a lookup, a silent server or a write.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/net/RealtimeDatabase.h"
#include "platform/os/Log.h"
#include "support/DatabasePump.h"
#include "support/FakeLookup.h"
#include "support/LoopbackDatabaseServer.h"
#include "support/RawLoopbackServer.h"
#include "support/TempDir.h"
#include "support/TestCertificate.h"

namespace vexlo::platform::net {
namespace {

using nlohmann::json;
using testing::FakeLookup;
using testing::EndpointOf;
using testing::FastOptions;
using testing::LoopbackDatabaseServer;
using testing::PumpUntil;
using testing::TestCertificate;

// Follows "score" at url until a value arrives; the value, or none.
std::optional<json> ReadScore(const std::string& url, const DatabaseOptions& options) {
    RealtimeDatabase db(EndpointOf(url), options);
    std::optional<json> value;
    db.Subscribe("score", [&](const DatabaseEvent& e) {
        if (!e.error) value = *e.value;
    });
    PumpUntil(
        db, [&] { return value.has_value(); }, std::chrono::seconds(5));
    return value;
}

class DatabaseTlsTest : public ::testing::Test {
  protected:
    DatabaseTlsTest() { server.Set("score", 9); }
    DatabaseOptions Options() {
        DatabaseOptions o = FastOptions();
        o.caFile = certificate.pemFile().string();
        o.lookup = lookup.lookup();
        return o;
    }
    std::string At(const std::string& host) {
        return "https://" + host + ":" + std::to_string(server.port());
    }

    test::TempDir dir;
    TestCertificate certificate{{"DNS:db.test", "IP:127.0.0.1", "IP:::ffff:127.0.0.1"},
                                dir / "ca.pem"};
    LoopbackDatabaseServer server{0, &certificate};
    FakeLookup lookup{{"127.0.0.1"}};
    Log::Capture log;
};

TEST_F(DatabaseTlsTest, ANameConnectsToTheAddressItsLookupGave) {
    EXPECT_EQ(ReadScore(At("db.test"), Options()), json(9));
    EXPECT_EQ(lookup.calls(), 1);
}

TEST_F(DatabaseTlsTest, TheCertificateMustNameTheHost) {
    RealtimeDatabase db(EndpointOf(At("other.test")), Options());
    db.Subscribe("score", [](const DatabaseEvent& e) { ADD_FAILURE() << e.data; });
    EXPECT_TRUE(
        log.WaitFor("ended (the server's certificate did not verify)", std::chrono::seconds(10)));
    db.DispatchPending();
}

TEST_F(DatabaseTlsTest, AnIpv6LiteralWithLettersConnects) {
    const int probe = ::socket(AF_INET6, SOCK_STREAM, 0);
    if (probe < 0) GTEST_SKIP() << "no IPv6 on this machine";
    ::close(probe);
    // ::ffff:7f00:1 is 127.0.0.1 written as an IPv6 address.
    EXPECT_EQ(ReadScore(At("[::ffff:7f00:1]"), Options()), json(9));
    EXPECT_EQ(lookup.calls(), 0);
}

TEST(DatabaseConnectTest, LocalhostIsNeverLookedUp) {
    LoopbackDatabaseServer server;
    server.Set("score", 4);
    FakeLookup lookup{{"127.0.0.1"}};
    DatabaseOptions options = FastOptions();
    options.lookup = lookup.lookup();
    EXPECT_EQ(ReadScore("http://localhost:" + std::to_string(server.port()), options), json(4));
    EXPECT_EQ(lookup.calls(), 0);
}

TEST(DatabaseConnectTest, ANameWithoutAddressesIsTriedAgainLater) {
    FakeLookup lookup{{}};
    DatabaseOptions options = FastOptions();
    options.lookup = lookup.lookup();
    Log::Capture log;
    RealtimeDatabase db(EndpointOf("https://db.test"), options);
    db.Subscribe("score", [](const DatabaseEvent&) {});
    EXPECT_TRUE(lookup.WaitForCalls(2));
    EXPECT_TRUE(log.Contains("ended (the name db.test has no address)"));
}

// Destroying the client (as quitting does) takes no longer than its thread needs to notice:
// never the lookup's time, nor the reply's time limit.
TEST(DatabaseConnectTest, QuittingNeverWaitsOnTheNetwork) {
    testing::RawLoopbackServer silent([](testing::RawConnection& c) { c.HoldOpen(); });
    FakeLookup slow{{"127.0.0.1"}};
    slow.Hold();
    DatabaseOptions options = FastOptions();
    options.lookup = slow.lookup();
    options.requestTimeout = std::chrono::seconds(60);
    options.connectTimeout = std::chrono::seconds(60);
    auto named = std::make_unique<RealtimeDatabase>(EndpointOf("https://db.test"), options);
    auto held = std::make_unique<RealtimeDatabase>(EndpointOf(silent.url()), options);
    named->Subscribe("score", [](const DatabaseEvent&) {});
    held->Subscribe("score", [](const DatabaseEvent&) {});
    held->SetValueAsync("name", "Ann");
    ASSERT_TRUE(slow.WaitForCalls(1));
    ASSERT_TRUE(silent.WaitForAccepted(2));

    const auto start = std::chrono::steady_clock::now();
    named.reset();
    held.reset();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(5)) << "waited on the lookup or the silent server";
    EXPECT_TRUE(silent.WaitForEnded(2));
    slow.Release();  // the abandoned lookup ends by itself and tells nobody
    EXPECT_TRUE(slow.WaitForReturned(1));
}

}  // namespace
}  // namespace vexlo::platform::net

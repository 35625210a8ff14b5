// The online session's database endpoint: a refused one says why without its secrets, an
// accepted one is named by scheme, host and port alone, whatever its query holds.
#include <gtest/gtest.h>

#include "platform/online/OnlineSession.h"
#include "platform/os/Log.h"
#include "support/EngineTestSupport.h"
#include "support/TempDir.h"

namespace vexlo::platform::online {
namespace {

void ExpectNoSecret(const Log::Capture& log) {
    for (const std::string& line : log.Lines()) {
        for (const char* secret : {"SECRET", "hunter2", "alice"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

class EndpointLogTest : public ::testing::TestWithParam<const char*> {};

TEST_P(EndpointLogTest, ARefusedEndpointIsLoggedWithoutItsSecrets) {
    test::TempDir data;
    testing::TestEngine engine;
    Log::Capture log;
    ServiceSettings settings;
    settings.databaseUrl = GetParam();
    OnlineSession session(*engine, settings, data.Path());
    EXPECT_FALSE(session.online());
    EXPECT_TRUE(log.Contains("is refused (")) << GetParam();
    ExpectNoSecret(log);
}

INSTANTIATE_TEST_SUITE_P(Urls, EndpointLogTest,
                         ::testing::Values("https://alice:hunter2@db.example.invalid/?auth=SECRET",
                                           "http://db.example.invalid/?auth=SECRET",
                                           "http://127.0.0.09/?auth=SECRET",
                                           "ftp://alice:hunter2@db.example.invalid/SECRET",
                                           "db.example.invalid/?auth=SECRET"));

TEST(OnlineSessionTest, AnAcceptedEndpointIsNamedBySchemeHostAndPort) {
    test::TempDir data;
    testing::TestEngine engine;
    Log::Capture log;
    ServiceSettings settings;
    settings.databaseUrl = "http://127.0.0.1:1/SECRET/root?auth=SECRET";
    OnlineSession session(*engine, settings, data.Path());
    EXPECT_TRUE(session.online());
    EXPECT_TRUE(
        log.Contains("Online services: database at http://127.0.0.1:1, push messages under"));
    ExpectNoSecret(log);
}

}  // namespace
}  // namespace vexlo::platform::online

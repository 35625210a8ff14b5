// Database addresses: what is accepted, what is refused and why, and the request paths.
#include "platform/net/Endpoint.h"

#include <gtest/gtest.h>

namespace vexlo::platform::net {
namespace {

struct UrlCase {
    const char* url;
    bool accepted;
    const char* hostOrWhy;  // the host when accepted, a piece of the reason otherwise
    int port;
};

class EndpointParseTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(EndpointParseTest, AcceptsOrRefuses) {
    const UrlCase& c = GetParam();
    std::string why;
    auto e = Endpoint::Parse(c.url, why);
    ASSERT_EQ(e.has_value(), c.accepted) << c.url << ": " << why;
    if (e) {
        EXPECT_EQ(e->host, c.hostOrWhy);
        EXPECT_EQ(e->port, c.port);
    } else {
        EXPECT_NE(why.find(c.hostOrWhy), std::string::npos) << why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Urls, EndpointParseTest,
    ::testing::Values(UrlCase{"https://db.example.com", true, "db.example.com", 443},
                      UrlCase{"HTTPS://db.example.com:8443/root/", true, "db.example.com", 8443},
                      UrlCase{"http://127.0.0.1:9000", true, "127.0.0.1", 9000},
                      UrlCase{"http://localhost", true, "localhost", 80},
                      UrlCase{"http://[::1]:81", true, "::1", 81},
                      UrlCase{"http://db.example.com", false, "only for loopback", 0},
                      UrlCase{"http://127.0.0.1.example.com", false, "only for loopback", 0},
                      UrlCase{"http://10.0.0.1:80", false, "only for loopback", 0},
                      UrlCase{"ftp://127.0.0.1", false, "only http and https", 0},
                      UrlCase{"127.0.0.1:9000", false, "no http://", 0},
                      UrlCase{"https://user:pw@db.example.com", false, "user name or password", 0},
                      UrlCase{"https://db.example.com:0", false, "port", 0},
                      UrlCase{"https://db.example.com:99999", false, "port", 0},
                      UrlCase{"https://db.example.com:", false, "port", 0},
                      UrlCase{"https://db.exa mple.com", false, "spaces or control", 0},
                      UrlCase{"https://db.example.com/a/../b", false, "'..'", 0},
                      UrlCase{"https://", false, "host name", 0}));

TEST(EndpointTest, RequestPathCarriesTheQueryButTheDescriptionDoesNot) {
    std::string why;
    auto e = Endpoint::Parse("https://db.example.com/root/?auth=SECRET", why);
    ASSERT_TRUE(e) << why;
    EXPECT_EQ(e->RequestPathFor("score"), "/root/score.json?auth=SECRET");
    EXPECT_EQ(e->Describe("score"), "https://db.example.com:443/root/score.json");
}

TEST(EndpointTest, ChildPaths) {
    for (const char* ok : {"messages", "a/b", "Reward_Android-2"}) {
        EXPECT_TRUE(Endpoint::IsValidChildPath(ok)) << ok;
    }
    for (const char* bad : {"", "/a", "a/", "a//b", "..", "a.b", "a?b", "a#b", "a b", "$x"}) {
        EXPECT_FALSE(Endpoint::IsValidChildPath(bad)) << bad;
    }
}

}  // namespace
}  // namespace vexlo::platform::net

// Database addresses: what is accepted, what is refused and why, and the request paths.
#include <gtest/gtest.h>

#include "platform/net/Endpoint.h"

namespace vexlo::platform::net {
namespace {

// Checks how Endpoint turns address text into host, port, request URLs and the short form used in
// logs. The table feeds one parameterized test, where a row holds either the expected host and
// port or a piece of the refusal reason. The remaining tests start mostly from a parsed endpoint
// and follow what is built from it: URLs, origin comparison and fixed addresses. Redacted and
// IsValidChildPath are called on raw text, without parsing first.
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
    // Has to be an ASSERT: the branches below read hostOrWhy as a host or as a reason depending on
    // this result. The port of a refused row is never compared.
    ASSERT_EQ(e.has_value(), c.accepted) << c.url << ": " << why;
    if (e) {
        EXPECT_EQ(e->host, c.hostOrWhy);
        EXPECT_EQ(e->port, c.port);
    } else {
        // Matching a piece of the reason leaves the rest of its wording free to change.
        EXPECT_NE(why.find(c.hostOrWhy), std::string::npos) << why;
    }
}

// Accepted rows show the normal form: scheme and host ignore case, the port defaults to 443 or 80,
// and IPv6 loses its brackets and is shortened, so 0:0:0:0:0:0:0:1 becomes ::1. Plain http is
// accepted for loopback alone. A host can therefore be refused for two different reasons: 127.1 as
// a badly written IPv4 address, but 0x7f.0.0.1 as a name that is not loopback.
INSTANTIATE_TEST_SUITE_P(
    Urls, EndpointParseTest,
    ::testing::Values(UrlCase{"https://db.example.com", true, "db.example.com", 443},
                      UrlCase{"HTTPS://db.example.com:8443/root/", true, "db.example.com", 8443},
                      UrlCase{"http://127.0.0.1:9000", true, "127.0.0.1", 9000},
                      UrlCase{"http://localhost", true, "localhost", 80},
                      UrlCase{"http://[::1]:81", true, "::1", 81},
                      UrlCase{"http://[0:0:0:0:0:0:0:1]", true, "::1", 80},
                      UrlCase{"http://LocalHost:5", true, "localhost", 5},
                      UrlCase{"http://127.255.0.3", true, "127.255.0.3", 80},
                      UrlCase{"https://[2001:DB8::A]:8443", true, "2001:db8::a", 8443},
                      // Only literals in 127.0.0.0/8 and ::1 are loopback; other spellings of
                      // numbers would go to a name lookup, and whoever answers it gets the line.
                      UrlCase{"http://127.0.0.09", false, "not a plain IPv4 address", 0},
                      UrlCase{"http://127.1", false, "not a plain IPv4 address", 0},
                      UrlCase{"http://127.0.0.1.", false, "not a plain IPv4 address", 0},
                      UrlCase{"http://127.0.0.256", false, "not a plain IPv4 address", 0},
                      UrlCase{"https://0127.0.0.1", false, "not a plain IPv4 address", 0},
                      UrlCase{"http://0x7f.0.0.1", false, "only for loopback", 0},
                      UrlCase{"http://localhost.", false, "only for loopback", 0},
                      UrlCase{"http://127.0.0.1.nip.example", false, "only for loopback", 0},
                      UrlCase{"http://[::ffff:127.0.0.1]", false, "only for loopback", 0},
                      UrlCase{"http://[fe80::1%25eth0]", false, "IPv6 address is malformed", 0},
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

TEST(EndpointTest, RequestsCarryTheQueryButLogsOnlySchemeHostAndPort) {
    std::string why;
    auto e = Endpoint::Parse("https://db.example.com/root/?auth=SECRET", why);
    ASSERT_TRUE(e) << why;
    // The port is written out even when it is the default, the root's trailing slash is not
    // doubled, and .json goes before the query.
    EXPECT_EQ(e->UrlFor("score"), "https://db.example.com:443/root/score.json?auth=SECRET");
    // An empty child means the root location itself, so .json attaches to "root"; with no root
    // either, the path is just "/.json".
    EXPECT_EQ(e->UrlFor(""), "https://db.example.com:443/root.json?auth=SECRET");
    EXPECT_EQ(Endpoint::Parse("https://db.example.com", why)->UrlFor(""), "https://db.example.com:443/.json");
    EXPECT_EQ(e->Origin(), "https://db.example.com:443");
    // Scheme case, path and query play no part in the comparison. The three refusals below differ
    // from the endpoint in port, scheme and host in turn.
    EXPECT_TRUE(e->SameOrigin("HTTPS://db.example.com:443/elsewhere.json?x=1"));
    EXPECT_FALSE(e->SameOrigin("https://db.example.com:444/root/score.json"));
    EXPECT_FALSE(e->SameOrigin("http://db.example.com:443/root/score.json"));
    EXPECT_FALSE(e->SameOrigin("https://evil.example.com/root/score.json"));
}

TEST(EndpointTest, RedactedKeepsNoCredentialOfAnyAddress) {
    EXPECT_EQ(Endpoint::Redacted("https://user:pw@db.example.com:8443/root?auth=SECRET"),
              "https://db.example.com:8443");
    // Parse would refuse this address, since it is http to a host that is not loopback, yet it can
    // still be shown. No default port is added, unlike in Origin.
    EXPECT_EQ(Endpoint::Redacted("http://db.example.com/?auth=SECRET#x"), "http://db.example.com");
    // The user part ends at the last @, otherwise "b@" would remain in the output. The escape byte
    // is written out as visible text, so it cannot act on a terminal showing the log.
    EXPECT_EQ(Endpoint::Redacted("https://a@b@host\x1b/p"), "https://host\\x1B");
    // Without a scheme there is no telling which part is the host, so a fixed phrase replaces the
    // whole text.
    EXPECT_EQ(Endpoint::Redacted("db.example.com?auth=SECRET"),
              "(an address without http:// or https://)");
}

TEST(EndpointTest, LiteralsAndLocalhostNeedNoLookup) {
    std::string why;
    // The order counts too: IPv4 loopback comes before IPv6.
    EXPECT_EQ(Endpoint::Parse("http://localhost:9", why)->FixedAddresses(),
              (std::vector<std::string>{"127.0.0.1", "::1"}));
    EXPECT_EQ(Endpoint::Parse("https://[2001:db8::a]", why)->FixedAddresses(),
              (std::vector<std::string>{"2001:db8::a"}));
    // An empty list is how a name that needs a lookup is told apart from the two cases above.
    EXPECT_TRUE(Endpoint::Parse("https://db.example.com", why)->FixedAddresses().empty());
}

TEST(EndpointTest, ChildPaths) {
    for (const char* ok : {"messages", "a/b", "Reward_Android-2"}) {
        EXPECT_TRUE(Endpoint::IsValidChildPath(ok)) << ok;
    }
    // Slashes at either end or doubled leave an empty segment, and ? or # would start a query or
    // fragment in the URL built from the path. Unlike the paths given to DatabaseTree::Put, a
    // child path has no leading slash.
    for (const char* bad : {"", "/a", "a/", "a//b", "..", "a.b", "a?b", "a#b", "a b", "$x"}) {
        EXPECT_FALSE(Endpoint::IsValidChildPath(bad)) << bad;
    }
}

}  // namespace
}  // namespace vexlo::platform::net

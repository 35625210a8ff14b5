// Database addresses: parsing, the loopback rule, and what logs may show.
#include "platform/net/Endpoint.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/os/LogText.h"

namespace vexlo::platform::net {

namespace {

// Turns an address text into checked, normalised parts and builds request URLs, log text and
// origin comparisons from them. Parse cuts the text from the outside in, fragment, query, path,
// then host and port, and gives up at the first part it refuses. It stores the scheme and host in
// one spelling and fills in the default port, and the other methods rely on that when they compare
// plain strings. Redacted works on raw text instead, so it can describe an address that Parse
// refuses.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool HasControlOrSpace(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

bool IsNameChar(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_';
}

// Four numbers 0-255 joined by dots, no leading zeros, nothing else: the one spelling that
// every resolver reads the same way. Writes the address when asked.
bool ParseDottedQuad(std::string_view host, unsigned char* out = nullptr) {
    int parts = 0;
    std::size_t pos = 0;
    // pos may equal the size so that an empty last part, as in "1.2.3.", is looked at and refused.
    while (pos <= host.size() && parts < 4) {
        const std::size_t dot = std::min(host.find('.', pos), host.size());
        const std::string_view part = host.substr(pos, dot - pos);
        int value = -1;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || part.size() > 3 || (part.size() > 1 && part.front() == '0') ||
            ec != std::errc() || end != part.data() + part.size() || value > 255) {
            return false;
        }
        if (out) out[parts] = static_cast<unsigned char>(value);
        ++parts;
        pos = dot + 1;
    }
    // The last part ends at the end of the text, which leaves pos one past the size. "1.2.3.4.5"
    // stops after four parts with pos 8 and size 9, so it fails.
    return parts == 4 && pos == host.size() + 1;
}

bool ParseIpv6(std::string_view host, in6_addr& out) {
    if (host.empty() || host.size() > 45) return false;
    // The copy gives inet_pton the terminating zero that a string_view need not have. 45
    // characters is the longest text form of an IPv6 address.
    return inet_pton(AF_INET6, std::string(host).c_str(), &out) == 1;
}

bool LooksNumeric(std::string_view host) {
    // True for an empty text as well; Parse rules that out before it asks.
    return std::all_of(host.begin(), host.end(),
                       [](unsigned char c) { return std::isdigit(c) || c == '.'; });
}

}  // namespace

bool Endpoint::IsAddressLiteral(std::string_view host) {
    in6_addr v6{};
    return ParseDottedQuad(host) || ParseIpv6(host, v6);
}

bool Endpoint::IsLoopbackHost(std::string_view host) {
    if (Lower(host) == "localhost") return true;
    unsigned char v4[4] = {};
    if (ParseDottedQuad(host, v4)) return v4[0] == 127;
    in6_addr v6{};
    return ParseIpv6(host, v6) && IN6_IS_ADDR_LOOPBACK(&v6);
}

bool Endpoint::IsValidChildPath(std::string_view path) {
    if (path.empty() || path.size() > 256) return false;
    // Starting as true makes a leading "/" fail like a doubled one, and the final test catches a
    // trailing one. Dots are refused too, so a path cannot hold "..".
    bool segmentEmpty = true;
    for (const char c : path) {
        if (c == '/') {
            if (segmentEmpty) return false;
            segmentEmpty = true;
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '_' && c != '-') return false;
        segmentEmpty = false;
    }
    return !segmentEmpty;
}

std::string Endpoint::Redacted(std::string_view url) {
    const std::size_t schemeEnd = url.find("://");
    // A fixed phrase, so that none of a text with no recognisable parts reaches the log.
    if (schemeEnd == std::string_view::npos) return "(an address without http:// or https://)";
    std::string_view authority = url.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // The last "@" counts, since a password may hold one itself: "u:p@q@host:8443" leaves
    // "host:8443".
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    return LogText::Escape(url.substr(0, std::min<std::size_t>(schemeEnd, 16)), 16) + "://" +
           LogText::Escape(authority, 200);
}

std::optional<Endpoint> Endpoint::Parse(std::string_view url, std::string& why) {
    auto fail = [&](std::string reason) {
        why = std::move(reason);
        return std::optional<Endpoint>();
    };
    if (url.size() > 2048) return fail("the address is longer than 2048 characters");
    if (HasControlOrSpace(url)) return fail("the address holds spaces or control characters");
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return fail("the address has no http:// or https://");
    Endpoint e;
    e.scheme = Lower(url.substr(0, schemeEnd));
    if (e.scheme != "http" && e.scheme != "https") return fail("only http and https are spoken");
    std::string_view rest = url.substr(schemeEnd + 3);
    // The fragment goes before the query is looked for, because a "?" after "#" belongs to the
    // fragment: "h/a#b?c" has no query.
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        rest = rest.substr(0, hash);
    }
    // Cut before the search for "/", so that "host?x=/a" does not yield a path from inside the
    // query.
    if (const std::size_t q = rest.find('?'); q != std::string_view::npos) {
        e.query = std::string(rest.substr(q + 1));
        rest = rest.substr(0, q);
    }
    const std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    std::string_view path = slash == std::string_view::npos ? "" : rest.substr(slash);
    if (authority.find('@') != std::string_view::npos) {
        return fail("the address carries a user name or password; put credentials elsewhere");
    }
    std::string_view portText;
    bool hasPort = false;
    // The address has colons of its own, so the port is looked for after the "]".
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return fail("an IPv6 address lacks its ']'");
        in6_addr v6{};
        if (!ParseIpv6(authority.substr(1, close - 1), v6))
            return fail("the IPv6 address is malformed");
        char text[INET6_ADDRSTRLEN] = {};
        inet_ntop(AF_INET6, &v6, text, sizeof text);
        e.host = text;  // one spelling, so origins compare as text
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return fail("junk after the IPv6 address");
        // Kept apart from the port text so that a colon with nothing after it is refused as a bad
        // port, not taken as the default.
        hasPort = !after.empty();
        if (hasPort) portText = after.substr(1);
    } else {
        // An IPv6 address without brackets fails here or at the port: "::1" leaves an empty host,
        // and "fe80::1" leaves ":1" as the port.
        const std::size_t colon = authority.find(':');
        e.host = Lower(authority.substr(0, colon));
        hasPort = colon != std::string_view::npos;
        if (hasPort) portText = authority.substr(colon + 1);
        if (e.host.empty() || !std::all_of(e.host.begin(), e.host.end(), [](char c) {
                return IsNameChar(static_cast<unsigned char>(c));
            })) {
            return fail("the host name is empty or malformed");
        }
        // "127.1" or "127.0.0.09" would go to a name lookup, whose answer nobody vouches for.
        if (LooksNumeric(e.host) && !ParseDottedQuad(e.host)) {
            return fail(
                "the host is not a plain IPv4 address (four numbers 0-255, no leading zeros)");
        }
    }
    e.port = e.scheme == "https" ? 443 : 80;
    if (hasPort) {
        int port = 0;
        const auto [end, ec] =
            std::from_chars(portText.data(), portText.data() + portText.size(), port);
        if (ec != std::errc() || end != portText.data() + portText.size() || port < 1 ||
            port > 65535) {
            return fail("the port is not a number from 1 to 65535");
        }
        e.port = port;
    }
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    // Such segments can be resolved on the way to the server, which would move requests out of the
    // base path. Trailing slashes are gone by now, so "/a/../" is caught by its ending.
    if (path.find("/../") != std::string_view::npos || path.ends_with("/..") ||
        path.find("/./") != std::string_view::npos || path.ends_with("/.")) {
        return fail("the path holds '.' or '..'");
    }
    e.basePath = std::string(path);
    if (e.scheme == "http" && !e.IsLoopback()) {
        return fail("plain http is allowed only for loopback addresses; use https");
    }
    return e;
}

std::string Endpoint::Origin() const {
    // A colon in the host marks an IPv6 literal, as Parse admits none in a name.
    const bool v6 = host.find(':') != std::string::npos;
    return scheme + "://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

bool Endpoint::SameOrigin(std::string_view url) const {
    std::string why;
    // An address that Parse refuses, such as one with a user name, has no origin in common with
    // this one.
    const auto other = Parse(url, why);
    return other && other->scheme == scheme && other->host == host && other->port == port;
}

std::string Endpoint::UrlFor(std::string_view location) const {
    // The root is "/.json", or "/base.json" below a base path.
    std::string url = Origin() + basePath;
    // With base path "/base", the root gives "/base.json" and "a/b" gives "/base/a/b.json". The
    // location goes in unescaped, so it must have passed IsValidChildPath. The result carries the
    // query; logs use Origin.
    if (!location.empty() || basePath.empty()) url += "/" + std::string(location);
    url += ".json";
    if (!query.empty()) url += "?" + query;
    return url;
}

std::vector<std::string> Endpoint::FixedAddresses() const {
    // An exact comparison is enough because Parse has lowered the host.
    if (host == "localhost") return {"127.0.0.1", "::1"};
    if (IsAddressLiteral(host)) return {host};
    return {};
}

}  // namespace vexlo::platform::net

// Database endpoint parsing and request paths.
#include "platform/net/Endpoint.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vexlo::platform::net {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool HasControlOrSpace(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

bool IsHostChar(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_';
}

// "127.x.y.z" with four numbers of at most 255.
bool IsLoopbackIpv4(std::string_view host) {
    int parts = 0;
    std::size_t pos = 0;
    while (pos <= host.size()) {
        const std::size_t dot = std::min(host.find('.', pos), host.size());
        const std::string_view part = host.substr(pos, dot - pos);
        int value = -1;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || part.size() > 3 || ec != std::errc() || end != part.data() + part.size() ||
            value > 255 || (parts == 0 && value != 127)) {
            return false;
        }
        ++parts;
        pos = dot + 1;
    }
    return parts == 4;
}

}  // namespace

bool Endpoint::IsLoopbackHost(std::string_view host) {
    const std::string h = Lower(host);
    return h == "localhost" || h == "::1" || IsLoopbackIpv4(h);
}

bool Endpoint::IsValidChildPath(std::string_view path) {
    if (path.empty() || path.size() > 256) return false;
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
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        rest = rest.substr(0, hash);
    }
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
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return fail("an IPv6 address lacks its ']'");
        e.host = std::string(authority.substr(1, close - 1));
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return fail("junk after the IPv6 address");
        hasPort = !after.empty();
        if (hasPort) portText = after.substr(1);
        if (e.host.empty() || e.host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos) {
            return fail("the IPv6 address is malformed");
        }
    } else {
        const std::size_t colon = authority.find(':');
        e.host = std::string(authority.substr(0, colon));
        hasPort = colon != std::string_view::npos;
        if (hasPort) portText = authority.substr(colon + 1);
        if (e.host.empty() || !std::all_of(e.host.begin(), e.host.end(), [](char c) {
                return IsHostChar(static_cast<unsigned char>(c));
            })) {
            return fail("the host name is empty or malformed");
        }
    }
    e.port = e.scheme == "https" ? 443 : 80;
    if (hasPort) {
        int port = 0;
        const auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        if (ec != std::errc() || end != portText.data() + portText.size() || port < 1 || port > 65535) {
            return fail("the port is not a number from 1 to 65535");
        }
        e.port = port;
    }
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    if (path.find("/../") != std::string_view::npos || path.ends_with("/..")) {
        return fail("the path holds '..'");
    }
    e.basePath = std::string(path);
    if (e.scheme == "http" && !e.IsLoopback()) {
        return fail("plain http is allowed only for loopback addresses; use https");
    }
    return e;
}

std::string Endpoint::SchemeHostPort() const {
    const bool v6 = host.find(':') != std::string::npos;
    return scheme + "://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::string Endpoint::RequestPathFor(std::string_view child) const {
    std::string path = basePath + "/" + std::string(child) + ".json";
    if (!query.empty()) path += "?" + query;
    return path;
}

std::string Endpoint::Describe(std::string_view child) const {
    return SchemeHostPort() + basePath + "/" + std::string(child) + ".json";
}

}  // namespace vexlo::platform::net

// The root of a realtime database as given by a setting: scheme, host, port, base path and an
// optional query (kept for requests, never logged). Parsing refuses what must not be sent: user
// names or passwords in the address, control characters, plain http to anything but a loopback
// address. Standard library only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexlo::platform::net {

struct Endpoint {
    std::string scheme;    // "http" or "https"
    std::string host;      // a name, an IPv4 address, or an IPv6 address without brackets
    int port = 0;
    std::string basePath;  // "" or "/a/b" (no trailing slash)
    std::string query;     // without "?"; sent with every request, never logged

    // Parses url; none with the reason in `why` when it is unusable.
    static std::optional<Endpoint> Parse(std::string_view url, std::string& why);
    // localhost, 127.0.0.0/8 or ::1.
    static bool IsLoopbackHost(std::string_view host);
    // A child path of the database: segments of [A-Za-z0-9_-], separated by "/".
    static bool IsValidChildPath(std::string_view path);

    bool IsLoopback() const { return IsLoopbackHost(host); }
    // "https://host:port" as the HTTP client wants it.
    std::string SchemeHostPort() const;
    // The request target of a child: basePath/child.json?query.
    std::string RequestPathFor(std::string_view child) const;
    // What logs may show of a child's address: scheme, host, port and path, no query.
    std::string Describe(std::string_view child) const;
};

}  // namespace vexlo::platform::net

// The root of a realtime database as given by a setting: scheme, host, port, base path and an
// optional query (kept for requests, never logged). Parsing refuses what must not be sent: user
// names or passwords in the address, control characters, and plain http to anything but a
// loopback address literal (127.0.0.0/8, ::1) or "localhost", which the client itself maps to
// 127.0.0.1 so that no name lookup can send the line elsewhere. Standard library only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo::platform::net {

struct Endpoint {
    std::string scheme;  // "http" or "https"
    std::string host;    // a lower-case name, an IPv4 or an IPv6 literal (without brackets)
    int port = 0;
    std::string basePath;  // "" or "/a/b" (no trailing slash)
    std::string query;     // without "?"; sent with every request, never logged

    // Parses url; none with the reason in `why` when it is unusable.
    static std::optional<Endpoint> Parse(std::string_view url, std::string& why);
    // "localhost" or an address literal in 127.0.0.0/8 or ::1 (written any way inet_pton reads).
    static bool IsLoopbackHost(std::string_view host);
    // A dotted-quad IPv4 literal (four numbers 0-255 without leading zeros) or an IPv6 literal.
    static bool IsAddressLiteral(std::string_view host);
    // A child path of the database: segments of [A-Za-z0-9_-], separated by "/".
    static bool IsValidChildPath(std::string_view path);
    // What a log may show of any address text, parsable or not: scheme, host and port, escaped;
    // never the user name, password, path or query.
    static std::string Redacted(std::string_view url);

    bool IsLoopback() const { return IsLoopbackHost(host); }
    // "https://host:443", "http://[::1]:80": what logs show of this endpoint.
    std::string Origin() const;
    // Whether url (absolute) has this endpoint's scheme, host and port.
    bool SameOrigin(std::string_view url) const;
    // The address of a location ("" the root, else a valid child path): base/child.json?query,
    // base.json for the root.
    std::string UrlFor(std::string_view location) const;
    // Addresses to connect to with no name lookup: the literal itself, or 127.0.0.1 and ::1 for
    // "localhost"; empty when the host is a name to look up.
    std::vector<std::string> FixedAddresses() const;
};

}  // namespace vexlo::platform::net

// httplib clients with TLS checks and timeouts.
#include "platform/net/HttpClientFactory.h"

#include <httplib.h>

#include <filesystem>

namespace vexlo::platform::net {

namespace {

// Makes an httplib client limited to the options' timeouts, and puts httplib's error numbers into
// short readable texts. For https the certificate bundle is the options' caFile or, without one,
// the first path of this list that exists as a file, so the list's order is the order of
// preference.
constexpr const char* kSystemBundles[] = {
    "/etc/ssl/certs/ca-certificates.crt",  // Debian, Ubuntu
    "/etc/pki/tls/certs/ca-bundle.crt",    // Fedora
    "/etc/ssl/cert.pem",                   // others
};

}  // namespace

std::unique_ptr<httplib::Client> HttpClientFactory::Make(const Endpoint& endpoint,
                                                         const DatabaseOptions& options) {
    auto client = std::make_unique<httplib::Client>(endpoint.SchemeHostPort());
    // Nothing below may touch a client that is not valid, so the caller has to check for null.
    if (!client->is_valid()) return nullptr;
    client->set_connection_timeout(options.connectTimeout);
    client->set_read_timeout(options.readTimeout);
    // Writing has no limit of its own and shares the one for connecting.
    client->set_write_timeout(options.connectTimeout);
    client->set_keep_alive(false);
    client->set_follow_location(false);  // a redirect could lead to plain http
    if (endpoint.scheme == "https") {
        client->enable_server_certificate_verification(true);
        std::error_code ec;
        if (!options.caFile.empty()) {
            client->set_ca_cert_path(options.caFile);
        } else {
            for (const char* bundle : kSystemBundles) {
                // With an error code passed in, a path that is missing or cannot be examined gives
                // false instead of an exception, and the search goes on. When none fits, no path
                // is set, but verification stays on.
                if (std::filesystem::is_regular_file(bundle, ec)) {
                    client->set_ca_cert_path(bundle);
                    break;
                }
            }
        }
    }
    return client;
}

std::string HttpClientFactory::Describe(int httplibError) {
    switch (static_cast<httplib::Error>(httplibError)) {
        case httplib::Error::Connection:
            return "cannot connect";
        case httplib::Error::Read:
            return "no data for a while or the line dropped";
        case httplib::Error::SSLConnection:
            return "the secure connection could not be made";
        case httplib::Error::SSLServerVerification:
            return "the server's certificate did not verify";
        case httplib::Error::Canceled:
            return "stopped";
        default:
            return httplib::to_string(static_cast<httplib::Error>(httplibError));
    }
}

}  // namespace vexlo::platform::net

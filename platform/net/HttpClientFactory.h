// Makes cpp-httplib clients for a database endpoint: https with certificate and host-name
// checks against the system's (or a given) certificate bundle, plain http only where Endpoint
// allowed it (loopback), the options' timeouts. The one place that includes httplib.h for the
// client side. Depends on cpp-httplib (built with OpenSSL).
#pragma once

#include <memory>

#include "platform/net/DatabaseOptions.h"
#include "platform/net/Endpoint.h"

namespace httplib {
class Client;
}

namespace vexlo::platform::net {

struct HttpClientFactory {
    // A client for the endpoint, or nullptr when one cannot be made (TLS set-up failed).
    static std::unique_ptr<httplib::Client> Make(const Endpoint& endpoint,
                                                 const DatabaseOptions& options);
    // A readable cause for a failed request of httplib.
    static std::string Describe(int httplibError);
};

}  // namespace vexlo::platform::net

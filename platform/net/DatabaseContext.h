// What the streams and the writer of one database share on the network thread: the loop, the
// resolver, the endpoint and options, and the way to the game's queue. Also where a request
// gets the addresses to connect to. The network thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/DatabaseEventReader.h"
#include "platform/net/DatabaseOptions.h"
#include "platform/net/Endpoint.h"
#include "platform/net/Resolver.h"
#include "platform/net/TransferLoop.h"

namespace vexlo::platform::net {

// One item for the game: an error of a subscription, or one change of its value.
struct DatabaseDelivery {
    int subscription = 0;
    std::optional<std::string> error;
    DatabaseChange change;
};

struct DatabaseContext {
    TransferLoop& loop;
    Resolver& resolver;
    const Endpoint& endpoint;
    const DatabaseOptions& options;
    std::function<void(DatabaseDelivery)> deliver;
    // The queue is full: the asking stream reads no more until the game, having drained it,
    // has its Resume run.
    std::function<bool()> gameIsBehind;

    // Calls then with the addresses to connect to: at once for a literal or localhost (which
    // are never looked up), else after a lookup. Returns the lookup to cancel, or 0.
    Resolver::LookupId Addresses(std::function<void(std::vector<std::string>)> then) const {
        std::vector<std::string> fixed = endpoint.FixedAddresses();
        if (!fixed.empty()) {
            then(std::move(fixed));
            return 0;
        }
        return resolver.Start(endpoint.host, std::move(then));
    }
};

}  // namespace vexlo::platform::net

// What the game asks of a realtime database: follow a child's value, stop following it, write a
// value. RealtimeDatabase speaks it over HTTP; a build without that client (the web build, whose
// page has no sockets) has no database, and the game runs offline. Main thread. Depends on
// DatabaseOptions (the event) and Endpoint.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/net/DatabaseOptions.h"
#include "platform/net/Endpoint.h"

namespace vexlo::platform::net {

class Database {
  public:
    using Listener = std::function<void(const DatabaseEvent&)>;
    using SubscriptionId = int;

    virtual ~Database() = default;

    virtual const Endpoint& endpoint() const = 0;
    // Follows `child` (a valid child path) and calls listener with its value once it is known
    // and after every change; 0 (and a log line) for an unusable child.
    virtual SubscriptionId Subscribe(const std::string& child, Listener listener) = 0;
    // No further calls reach the listener.
    virtual void Unsubscribe(SubscriptionId id) = 0;
    // Writes value under child; the result is only logged.
    virtual void SetValueAsync(const std::string& child, nlohmann::json value) = 0;
    // Once a frame: hands what arrived to the listeners.
    virtual void DispatchPending() = 0;
};

}  // namespace vexlo::platform::net

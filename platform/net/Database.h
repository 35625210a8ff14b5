// What the game asks of a realtime database: follow a location's value, stop following it, write
// a value, and hand what arrived to the listeners once a frame. RealtimeDatabase speaks it over
// HTTP (libcurl); a build without that client (the web build, whose page has no sockets) has no
// database, and the game runs offline. Main thread. Depends on DatabaseOptions (the event and the
// follow) and Endpoint.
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
    using Follow = DatabaseFollow;

    virtual ~Database() = default;

    virtual const Endpoint& endpoint() const = 0;
    // Follows `location` ("" the root, else a valid child path); the listener hears the value
    // once it is known (even when absent), then every change and every error. 0 (and a log
    // line) for an unusable location.
    virtual SubscriptionId Subscribe(const std::string& location, Listener listener,
                                     Follow follow = {}) = 0;
    // No further calls reach the listener.
    virtual void Unsubscribe(SubscriptionId id) = 0;
    // Writes value under child; the result is only logged.
    virtual void SetValueAsync(const std::string& child, const nlohmann::json& value) = 0;
    // Once a frame: hands queued changes and errors to their listeners.
    virtual void DispatchPending() = 0;
};

}  // namespace vexlo::platform::net

// Limits and timing of the realtime-database client, as plain values so tests can shrink them,
// and what a subscriber hears.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/Backoff.h"

namespace vexlo::platform::net {

struct DatabaseOptions {
    Backoff backoff;
    std::size_t maxHeaderBytes = 32 * 1024;  // every header of one reply
    std::size_t maxEventBytes = 256 * 1024;  // one server-sent event
    std::size_t maxValueBytes = 256 * 1024;  // the value kept of one followed location
    std::size_t maxReplyBytes = 16 * 1024;   // the body of a reply to a write
    std::size_t maxQueueBytes = 256 * 1024;  // changes waiting for the game's next frame
    // Servers send "keep-alive" every 30 s or so; a stream silent this long has stalled.
    std::chrono::milliseconds readTimeout{90000};
    std::chrono::milliseconds connectTimeout{10000};
    // From the request to the last header of its reply (and for a write, to its last byte).
    std::chrono::milliseconds requestTimeout{30000};
    // The longest wait a server's Retry-After (on 429 and 503) is honoured for; a longer one
    // is cut to it, so a server cannot silence the game for good.
    std::chrono::milliseconds maxRetryAfter{600000};
    std::string caFile;  // certificates for https; empty: the system's bundle
    // Looks a host name up (blocking, on a thread of its own): its addresses, none when it
    // has none. Empty: the system's resolver. Address literals and "localhost" never get here.
    std::function<std::vector<std::string>(const std::string& host)> lookup;
    // Seeds the reconnect jitter; 0: a random seed.
    unsigned jitterSeed = 0;
};

// What a subscription follows of its location.
struct DatabaseFollow {
    std::vector<std::string> children;  // only these children; empty: all of it
    bool keepValue = true;              // false: changes only, no copy kept (for a growing list)
};

// What a subscriber hears: an error from the server, or one change of the followed value:
// `data` (null when deleted) is now at `path` below the followed location ("/" is all of it).
// `value` is the whole followed value after the change, for subscriptions that keep one; it
// stays valid while the listener runs, unless the listener unsubscribes.
struct DatabaseEvent {
    std::optional<std::string> error;
    nlohmann::json data;
    std::string path = "/";
    const nlohmann::json* value = nullptr;
};

}  // namespace vexlo::platform::net

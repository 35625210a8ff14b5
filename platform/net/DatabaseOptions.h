// Limits and timing of the realtime-database client, as plain values so tests can shrink them.
#pragma once

#include <chrono>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/net/Backoff.h"

namespace vexlo::platform::net {

struct DatabaseOptions {
    Backoff backoff;
    std::size_t maxEventBytes = 64 * 1024;   // one server-sent event
    std::size_t maxValueBytes = 256 * 1024;  // one GET reply
    // Servers send "keep-alive" every 30 s or so; a stream silent this long has stalled.
    std::chrono::milliseconds readTimeout{90000};
    std::chrono::milliseconds connectTimeout{5000};
    std::string caFile;  // certificates for https; empty: the system's bundle
};

// What a subscriber hears: the location's value (null when absent) or an error from the server.
struct DatabaseEvent {
    std::optional<std::string> error;
    nlohmann::json value;
};

}  // namespace vexlo::platform::net

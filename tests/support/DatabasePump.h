// Drives a RealtimeDatabase from a test as the game's frames would: waits (bounded) for queued
// deliveries and dispatches them until a condition holds.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/net/RealtimeDatabase.h"

namespace vexlo::testing {

inline bool PumpUntil(platform::net::RealtimeDatabase& db, const std::function<bool()>& done,
                      std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    db.DispatchPending();
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        db.WaitForPending(left);
        db.DispatchPending();
    }
    return true;
}

// The endpoint of a url the test knows to be good.
inline platform::net::Endpoint EndpointOf(const std::string& url) {
    std::string why;
    auto e = platform::net::Endpoint::Parse(url, why);
    EXPECT_TRUE(e) << url << ": " << why;
    return e ? *e : platform::net::Endpoint{};
}

// Options for loopback tests: tiny backoff and caps, so faults show quickly.
inline platform::net::DatabaseOptions FastOptions() {
    platform::net::DatabaseOptions o;
    o.backoff.initial = std::chrono::milliseconds(1);
    o.backoff.maximum = std::chrono::milliseconds(20);
    o.maxHeaderBytes = 2048;
    o.maxEventBytes = 1024;
    o.maxValueBytes = 4096;
    o.maxReplyBytes = 1024;
    o.maxQueueBytes = 4096;
    o.readTimeout = std::chrono::seconds(10);
    o.connectTimeout = std::chrono::seconds(2);
    o.requestTimeout = std::chrono::seconds(10);
    o.jitterSeed = 7;
    return o;
}

}  // namespace vexlo::testing

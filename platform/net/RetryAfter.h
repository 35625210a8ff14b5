// A reply's Retry-After header (delay-seconds or an HTTP date, as HTTP defines it): how long a
// server that answered 429 or 503 asks to be left alone. Callers bound what they honour
// (DatabaseOptions::maxRetryAfter), so a server cannot silence the game for good. Depends on
// libcurl (its date reader).
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace vexlo::platform::net {

class RetryAfter {
  public:
    // The wait `value` asks for, from `now`; none for text of neither form. A date in the past
    // asks for no wait.
    static std::optional<std::chrono::milliseconds> Parse(
        std::string_view value, std::chrono::system_clock::time_point now);
    // Whether an answer with that status asks for a later try (too many requests, unavailable).
    static bool Honoured(long status) { return status == 429 || status == 503; }
};

}  // namespace vexlo::platform::net

// Retry-After in either of its forms.
#include "platform/net/RetryAfter.h"

#include <curl/curl.h>

#include <string>

namespace vexlo::platform::net {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A day: far beyond any wait a caller honours, and no overflow however many digits come.
constexpr long long kMaxSeconds = 24 * 60 * 60;

}  // namespace

std::optional<std::chrono::milliseconds> RetryAfter::Parse(
    std::string_view value, std::chrono::system_clock::time_point now) {
    while (!value.empty() && IsSpace(value.front())) value.remove_prefix(1);
    while (!value.empty() && IsSpace(value.back())) value.remove_suffix(1);
    if (value.empty()) return std::nullopt;
    if (value.find_first_not_of("0123456789") == std::string_view::npos) {
        long long seconds = 0;
        for (char c : value) {
            seconds = seconds * 10 + (c - '0');
            if (seconds > kMaxSeconds) {
                seconds = kMaxSeconds;
                break;
            }
        }
        return std::chrono::seconds(seconds);
    }
    // An HTTP date ("Wed, 21 Oct 2015 07:28:00 GMT"); libcurl reads its three spellings.
    const time_t at = curl_getdate(std::string(value).c_str(), nullptr);
    if (at == -1) return std::nullopt;
    const auto wait = std::chrono::system_clock::from_time_t(at) - now;
    if (wait <= std::chrono::system_clock::duration::zero()) return std::chrono::milliseconds(0);
    return std::min(std::chrono::duration_cast<std::chrono::milliseconds>(wait),
                    std::chrono::milliseconds(std::chrono::seconds(kMaxSeconds)));
}

}  // namespace vexlo::platform::net

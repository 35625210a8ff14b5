// JSON from the network with limits: text longer than a cap or nested deeper than a cap is
// refused like malformed text, and nothing throws. Depends on nlohmann-json and JsonParse.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vexlo::platform::net {

struct BoundedJson {
    static constexpr std::size_t kMaxDepth = 64;

    // The value of text, or none with the reason in `why`.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::size_t maxBytes,
                                               std::string& why, std::size_t maxDepth = kMaxDepth);
};

}  // namespace vexlo::platform::net

// Capped, non-throwing JSON parsing.
#include "platform/net/BoundedJson.h"

#include "platform/os/JsonParse.h"

namespace vexlo::platform::net {

// Tests the size before anything is parsed, then leaves the depth cap to JsonParse and turns its
// result into a value or a reason.
std::optional<nlohmann::json> BoundedJson::Parse(std::string_view text, std::size_t maxBytes,
                                                 std::string& why, std::size_t maxDepth) {
    if (text.size() > maxBytes) {
        why = "it is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    JsonParse::Result parsed = JsonParse::Parse(text, maxDepth);
    // Tested ahead of the general failure so that too deep a text gets its own reason.
    if (parsed.tooDeep) {
        why = "it is nested deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    if (!parsed) {
        why = "it is not valid JSON";
        return std::nullopt;
    }
    return std::move(parsed.value);
}

}  // namespace vexlo::platform::net

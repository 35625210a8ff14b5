// Capped, non-throwing JSON parsing.
#include "platform/net/BoundedJson.h"

namespace vexlo::platform::net {

std::optional<nlohmann::json> BoundedJson::Parse(std::string_view text, std::size_t maxBytes,
                                                 std::string& why, std::size_t maxDepth) {
    if (text.size() > maxBytes) {
        why = "it is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    bool tooDeep = false;
    const nlohmann::json::parser_callback_t depthCheck =
        [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (static_cast<std::size_t>(depth) > maxDepth) tooDeep = true;
            return !tooDeep;
        };
    nlohmann::json value = nlohmann::json::parse(text, depthCheck, /*allow_exceptions=*/false);
    if (tooDeep) {
        why = "it is nested deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    if (value.is_discarded()) {
        why = "it is not valid JSON";
        return std::nullopt;
    }
    return value;
}

}  // namespace vexlo::platform::net

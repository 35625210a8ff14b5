// Writer side of the exit opening: its level cell, the first column past the right edge and
// the main block's row counted from the bottom. Depends on nlohmann-json only.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

namespace vexlo::levels {

struct ExitArea {
    std::int32_t x = 0;
    std::int32_t y = 0;

    // {"x":..,"y":..} in that key order.
    nlohmann::ordered_json SaveToJSON() const {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["x"] = x;
        j["y"] = y;
        return j;
    }
};

}  // namespace vexlo::levels

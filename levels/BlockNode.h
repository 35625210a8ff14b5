// Writer side of one piece: level cells (x from the left, y from the bottom) and its shape.
// Depends on nlohmann-json only.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

namespace vexlo::levels {

struct BlockNode {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;

    // {"x":..,"y":..,"w":..,"h":..} in that key order.
    nlohmann::ordered_json SaveToJSON() const {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["x"] = x;
        j["y"] = y;
        j["w"] = w;
        j["h"] = h;
        return j;
    }
};

}  // namespace vexlo::levels

// Writer side of a whole level: the piece objects (main block first), the exit and the grid
// size. SaveToJSON keeps the key order "b", "e", "w", "h"; dump() of it is the level line.
// Depends on nlohmann-json only.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "levels/ExitArea.h"

namespace vexlo::levels {

struct BlockLevel {
    nlohmann::ordered_json b = nlohmann::ordered_json::array();  // BlockNode::SaveToJSON() each
    ExitArea e;
    std::int32_t w = 0;
    std::int32_t h = 0;

    nlohmann::ordered_json SaveToJSON() const {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["b"] = b;
        j["e"] = e.SaveToJSON();
        j["w"] = w;
        j["h"] = h;
        return j;
    }
};

}  // namespace vexlo::levels

// Lenient reading of level JSON values: an absent key or a value of the wrong kind reads as 0,
// numbers are truncated towards zero, numeric strings are parsed, and every result is clamped
// into its type's range so nothing derived from a hostile line can overflow. Never throws.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

namespace vexlo::levels {

class JsonNumber {
  public:
    // The member `key` of an object node; nullptr when node is no object or lacks the key.
    static const nlohmann::json* Find(const nlohmann::json& node, std::string_view key);

    // A number truncated towards zero, or a numeric string parsed the same way; 0 otherwise.
    static std::int32_t ToInt(const nlohmann::json* value);
    static float ToFloat(const nlohmann::json* value);

    // Shorthands for Find followed by the conversion.
    static std::int32_t IntAt(const nlohmann::json& node, std::string_view key) {
        return ToInt(Find(node, key));
    }
    static float FloatAt(const nlohmann::json& node, std::string_view key) {
        return ToFloat(Find(node, key));
    }

  private:
    // The value as a finite double, or 0 when it is neither a number nor a numeric string.
    static double ToDouble(const nlohmann::json* value);
};

}  // namespace vexlo::levels

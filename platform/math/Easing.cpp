// Ease names: one table for both directions.
#include "platform/math/Easing.h"

#include <array>
#include <cctype>
#include <utility>

namespace vexlo::platform {

namespace {

// Maps ease names to EaseType values and back by scanning one table, so the two directions cannot
// drift apart. Parsing ignores case through EqualsIgnoreCase and accepts one extra spelling from
// outside the table, while ToString returns the table's own spelling. The array length is fixed at
// 32, so a new curve needs both a row and a larger count; a spare slot would pair Linear with an
// empty name.
constexpr std::array<std::pair<EaseType, std::string_view>, 32> kNames{{
    {EaseType::Linear, "linear"},
    {EaseType::Spring, "spring"},
    {EaseType::EaseInQuad, "easeInQuad"},
    {EaseType::EaseOutQuad, "easeOutQuad"},
    {EaseType::EaseInOutQuad, "easeInOutQuad"},
    {EaseType::EaseInCubic, "easeInCubic"},
    {EaseType::EaseOutCubic, "easeOutCubic"},
    {EaseType::EaseInOutCubic, "easeInOutCubic"},
    {EaseType::EaseInQuart, "easeInQuart"},
    {EaseType::EaseOutQuart, "easeOutQuart"},
    {EaseType::EaseInOutQuart, "easeInOutQuart"},
    {EaseType::EaseInQuint, "easeInQuint"},
    {EaseType::EaseOutQuint, "easeOutQuint"},
    {EaseType::EaseInOutQuint, "easeInOutQuint"},
    {EaseType::EaseInSine, "easeInSine"},
    {EaseType::EaseOutSine, "easeOutSine"},
    {EaseType::EaseInOutSine, "easeInOutSine"},
    {EaseType::EaseInExpo, "easeInExpo"},
    {EaseType::EaseOutExpo, "easeOutExpo"},
    {EaseType::EaseInOutExpo, "easeInOutExpo"},
    {EaseType::EaseInCirc, "easeInCirc"},
    {EaseType::EaseOutCirc, "easeOutCirc"},
    {EaseType::EaseInOutCirc, "easeInOutCirc"},
    {EaseType::EaseInBack, "easeInBack"},
    {EaseType::EaseOutBack, "easeOutBack"},
    {EaseType::EaseInOutBack, "easeInOutBack"},
    {EaseType::EaseInElastic, "easeInElastic"},
    {EaseType::EaseOutElastic, "easeOutElastic"},
    {EaseType::EaseInOutElastic, "easeInOutElastic"},
    {EaseType::EaseInBounce, "easeInBounce"},
    {EaseType::EaseOutBounce, "easeOutBounce"},
    {EaseType::EaseInOutBounce, "easeInOutBounce"},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Equal lengths keep b[i] in range in the loop below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, which a plain char can hold,
        // hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::optional<EaseType> ParseEaseType(std::string_view name) {
    // This alias stays out of the table, so Spring still prints as "spring".
    if (EqualsIgnoreCase(name, "easeSpring")) return EaseType::Spring;
    for (const auto& [type, text] : kNames) {
        if (EqualsIgnoreCase(name, text)) return type;
    }
    return std::nullopt;
}

std::string_view ToString(EaseType type) {
    for (const auto& [t, text] : kNames) {
        // The view points at a string literal and stays valid for the whole run.
        if (t == type) return text;
    }
    // Reached only for a value without a row; Evaluate treats such a value as linear too.
    return "linear";
}

}  // namespace vexlo::platform

// Named options of a move, scale or value tween, written with designated initialisers in field
// order, e.g. {.position = p, .islocal = true, .time = 0.5f, .easetype = "linear"}. Unset axes
// keep their value at the tween's start. Defaults: time 1 s, no delay, ease "easeOutExpo", world
// space, scaled time. Value type; callbacks run on the main thread inside the tween pass.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Easing.h"
#include "platform/math/Vector3.h"

namespace vexlo::platform {

// An ease given as a type or by name; an unknown name logs a line naming it and eases linearly.
struct Ease {
    EaseType type = EaseType::EaseOutExpo;

    constexpr Ease() = default;
    constexpr Ease(EaseType t) : type(t) {}                          // NOLINT: implicit on purpose
    Ease(std::string_view name);                                     // NOLINT
    Ease(const char* name) : Ease(std::string_view(name)) {}         // NOLINT
    Ease(const std::string& name) : Ease(std::string_view(name)) {}  // NOLINT
};

// Identifies a running tween of either facility; stays invalid once the tween has ended.
struct TweenId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(TweenId, TweenId) = default;
};

struct TweenArgs {
    std::optional<Vector3> position{};  // move target (all three axes)
    std::optional<float> x{};           // move target per axis; overrides position's axis
    std::optional<float> y{};
    std::optional<float> z{};
    std::optional<Vector3> scale{};  // scale target (local scale)
    float from = 0;                  // value tween range
    float to = 0;
    bool islocal = false;  // move in the parent's space instead of world space
    float time = 1;        // seconds; 0 completes at the first step
    float delay = 0;       // seconds before the start values are read
    Ease easetype{};
    std::function<void()> onComplete{};
    std::function<void(float)> onUpdate{};  // value tweens: the current value, every step
    bool ignoretimescale = false;           // run on unscaled time
};

}  // namespace vexlo::platform

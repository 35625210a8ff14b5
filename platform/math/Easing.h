// Easing curves for tweens: pure functions from progress t in [0, 1] to eased progress, each with
// f(0) = 0 and f(1) = 1 (Back, Elastic and Spring overshoot in between). The classic in/out/in-out
// families plus linear and a damped spring. Names parse from "linear", "spring", "easeSpring" and
// "easeIn"/"easeOut"/"easeInOut" + Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic,
// Bounce (case-insensitive). Standard library only.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

namespace vexlo::platform {

// Selects an easing curve by value and evaluates it without any stored state. Evaluate clamps the
// progress, then switches on the type to one function in the easing namespace. Those functions can
// also be called directly, but they do not clamp, so the caller must then keep t in [0, 1]. In-out
// curves join two half-size pieces that meet at 0.5 when t is 0.5. A new enumerator also needs a
// case in Evaluate and a row in the name table.
enum class EaseType {
    Linear,
    Spring,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
};

// The type named `name`, or none for an unknown name.
std::optional<EaseType> ParseEaseType(std::string_view name);
// The canonical name ("linear", "spring", "easeOutElastic", ...).
std::string_view ToString(EaseType type);

namespace easing {

constexpr float kPi = std::numbers::pi_v<float>;

inline float Linear(float t) {
    return t;
}

// A damped oscillation that settles exactly on 1 at t = 1 (cos(3.5 pi) = 0).
inline float Spring(float t) {
    // The cosine first reaches zero at t = 1/7, where the curve crosses 1, and the exponential
    // shrinks each later swing. At t = 2/7 the cosine is -1 and the result is about 1.18.
    return 1.0f - std::exp(-6.0f * t) * std::cos(3.5f * kPi * t);
}

inline float InQuad(float t) {
    return t * t;
}
inline float OutQuad(float t) {
    // Equals 1 - (1 - t)^2, the ease-in curve turned around both axes.
    return t * (2 - t);
}
inline float InOutQuad(float t) {
    // The second branch expands 1 - 2(1 - t)^2. Both give 0.5 at t = 0.5, so there is no jump.
    return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
}

inline float InCubic(float t) {
    return t * t * t;
}
inline float OutCubic(float t) {
    return (t - 1) * (t - 1) * (t - 1) + 1;
}
inline float InOutCubic(float t) {
    return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
}

inline float InQuart(float t) {
    return t * t * t * t;
}
inline float OutQuart(float t) {
    // t - 1 is zero or negative here. The even power drops the sign, so the term is subtracted,
    // whereas the cubic and quintic versions add theirs. pow accepts a negative base only with a
    // whole-number exponent; a fractional one would give NaN.
    return 1 - std::pow(t - 1, 4.0f);
}
inline float InOutQuart(float t) {
    return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * std::pow(t - 1, 4.0f);
}

inline float InQuint(float t) {
    return t * t * t * t * t;
}
inline float OutQuint(float t) {
    return 1 + std::pow(t - 1, 5.0f);
}
inline float InOutQuint(float t) {
    return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 + 16 * std::pow(t - 1, 5.0f);
}

inline float InSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
inline float OutSine(float t) {
    return std::sin(t * kPi / 2);
}
inline float InOutSine(float t) {
    return -(std::cos(kPi * t) - 1) / 2;
}

inline float InExpo(float t) {
    // The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to an exact
    // 0. OutExpo pins its end for the same reason.
    return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
}
inline float OutExpo(float t) {
    return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}
inline float InOutExpo(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Each half is a scaled exponential: t = 0.25 gives 2^-5 / 2 = 0.015625, and both branches
    // give 0.5 in the middle.
    return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}

inline float InCirc(float t) {
    // The max keeps the root's argument from going negative, which would yield NaN if t strayed
    // outside [0, 1].
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
inline float OutCirc(float t) {
    return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
}
inline float InOutCirc(float t) {
    return t < 0.5f ? (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t))) / 2
                    : (std::sqrt(std::max(0.0f, 1 - (2 - 2 * t) * (2 - 2 * t))) + 1) / 2;
}

// Sets how far the Back curves overshoot; a larger value pulls further. With this one InBack dips
// to about -0.1 near t = 0.42 and turns positive after about t = 0.63.
constexpr float kBack = 1.70158f;
inline float InBack(float t) {
    // The two coefficients differ by exactly 1, which is what makes the curve end on 1 whatever
    // kBack is.
    return (kBack + 1) * t * t * t - kBack * t * t;
}
inline float OutBack(float t) {
    const float u = t - 1;
    return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
inline float InOutBack(float t) {
    // Each half is drawn at half height, so the overshoot factor is enlarged here to offset part
    // of that shrinking.
    constexpr float s = kBack * 1.525f;
    if (t < 0.5f) return (4 * t * t * ((s + 1) * 2 * t - s)) / 2;
    const float u = 2 * t - 2;
    return (u * u * ((s + 1) * u + s) + 2) / 2;
}

inline float InElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The power grows the swing towards the end, and the sine repeats every 0.3 of t. The 10.75
    // offset puts the sine at -1 for t = 1, so the result arrives at 1. At t = 0 the formula would
    // leave about -0.0005, hence the early return.
    return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
}
inline float OutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
}
inline float InOutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Shared by both halves: at t = 0.5 the angle is -90 degrees and s is -1, so either branch
    // returns 0.5.
    const float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
    return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2
                    : (std::pow(2.0f, -20 * t + 10) * s) / 2 + 1;
}

inline float OutBounce(float t) {
    // n equals d squared, so the first parabola reaches exactly 1 at t = 1 / d. The later arcs are
    // the same parabola, shifted to lowest points at 0.75, 0.9375 and 0.984375, and they touch 1
    // where they meet.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        // t is a by-value copy, so it can be re-centred on the arc's lowest point. For t = 0.5 it
        // becomes about -0.045, giving 0.015625 + 0.75 = 0.765625.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
inline float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}
inline float InOutBounce(float t) {
    // The first half is InBounce at double speed and half height, the second OutBounce likewise,
    // raised by 0.5. For t = 0.25 this gives (1 - 0.765625) / 2, about 0.117.
    return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
}

}  // namespace easing

// Eased progress for t, clamped to [0, 1] first.
inline float Evaluate(EaseType type, float t) {
    // Late or early tween times therefore hold the end values instead of running past them.
    t = std::clamp(t, 0.0f, 1.0f);
    using namespace easing;
    // There is no default label, so compilers that check enum switches can report a missing case.
    switch (type) {
        case EaseType::Linear:
            return Linear(t);
        case EaseType::Spring:
            return Spring(t);
        case EaseType::EaseInQuad:
            return InQuad(t);
        case EaseType::EaseOutQuad:
            return OutQuad(t);
        case EaseType::EaseInOutQuad:
            return InOutQuad(t);
        case EaseType::EaseInCubic:
            return InCubic(t);
        case EaseType::EaseOutCubic:
            return OutCubic(t);
        case EaseType::EaseInOutCubic:
            return InOutCubic(t);
        case EaseType::EaseInQuart:
            return InQuart(t);
        case EaseType::EaseOutQuart:
            return OutQuart(t);
        case EaseType::EaseInOutQuart:
            return InOutQuart(t);
        case EaseType::EaseInQuint:
            return InQuint(t);
        case EaseType::EaseOutQuint:
            return OutQuint(t);
        case EaseType::EaseInOutQuint:
            return InOutQuint(t);
        case EaseType::EaseInSine:
            return InSine(t);
        case EaseType::EaseOutSine:
            return OutSine(t);
        case EaseType::EaseInOutSine:
            return InOutSine(t);
        case EaseType::EaseInExpo:
            return InExpo(t);
        case EaseType::EaseOutExpo:
            return OutExpo(t);
        case EaseType::EaseInOutExpo:
            return InOutExpo(t);
        case EaseType::EaseInCirc:
            return InCirc(t);
        case EaseType::EaseOutCirc:
            return OutCirc(t);
        case EaseType::EaseInOutCirc:
            return InOutCirc(t);
        case EaseType::EaseInBack:
            return InBack(t);
        case EaseType::EaseOutBack:
            return OutBack(t);
        case EaseType::EaseInOutBack:
            return InOutBack(t);
        case EaseType::EaseInElastic:
            return InElastic(t);
        case EaseType::EaseOutElastic:
            return OutElastic(t);
        case EaseType::EaseInOutElastic:
            return InOutElastic(t);
        case EaseType::EaseInBounce:
            return InBounce(t);
        case EaseType::EaseOutBounce:
            return OutBounce(t);
        case EaseType::EaseInOutBounce:
            return InOutBounce(t);
    }
    // Only a value outside the enumerators gets here, and it behaves as Linear.
    return t;
}

}  // namespace vexlo::platform

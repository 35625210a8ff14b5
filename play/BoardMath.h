// Small number helpers shared by the board controllers: rounding to the nearest whole number
// with halves to the even one (2.5 -> 2, 3.5 -> 4), as cell snapping needs. Pure C++.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace vexlo::play {

// Nearest whole number, halves to the even one; clamped into int32 (NaN gives 0).
inline std::int32_t RoundHalfEven(double v) {
    if (std::isnan(v)) return 0;
    double r = std::round(v);  // halves away from zero
    if (std::fabs(v - std::trunc(v)) == 0.5 && std::fmod(r, 2.0) != 0) r -= std::copysign(1.0, v);
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r < lo ? lo : (r > hi ? hi : r));
}

}  // namespace vexlo::play

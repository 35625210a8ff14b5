// Lenient numeric conversion of level JSON values.
#include "levels/JsonNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace vexlo::levels {

namespace {

// The whole string (surrounding blanks aside) as a finite decimal number, else 0.
double ParseNumeric(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && blank(*first)) ++first;
    while (last > first && blank(last[-1])) --last;
    if (first < last && *first == '+') ++first;  // from_chars takes no plus sign
    double v = 0.0;
    const auto [end, ec] = std::from_chars(first, last, v);
    // Requiring end == last refuses trailing text, so "12abc" gives 0 and not 12. The isfinite
    // test is there because from_chars also accepts "inf" and "nan".
    if (ec != std::errc() || end != last || first == last || !std::isfinite(v)) return 0.0;
    return v;
}

}  // namespace

// The result points into node, so it is valid only while node lives and keeps that member. A null
// result can go straight to the conversions below, which read it as 0.
const nlohmann::json* JsonNumber::Find(const nlohmann::json& node, std::string_view key) {
    if (!node.is_object()) return nullptr;
    const auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}

double JsonNumber::ToDouble(const nlohmann::json* value) {
    if (value == nullptr) return 0.0;
    if (value->is_number()) {
        const double v = value->get<double>();
        return std::isnan(v) ? 0.0 : v;
    }
    if (value->is_string()) return ParseNumeric(value->get_ref<const std::string&>());
    // Booleans, null, arrays and objects all count as 0.
    return 0.0;
}

std::int32_t JsonNumber::ToInt(const nlohmann::json* value) {
    using Limits = std::numeric_limits<std::int32_t>;
    if (value != nullptr && value->is_number_integer()) {
        // Exact for every 64-bit integer, which a double would round.
        if (value->is_number_unsigned()) {
            // Unsigned values are handled first because one above the signed 64-bit range would
            // turn negative if read as int64. 3000000000 becomes 2147483647.
            const auto u = value->get<std::uint64_t>();
            return u > static_cast<std::uint64_t>(Limits::max()) ? Limits::max()
                                                                 : static_cast<std::int32_t>(u);
        }
        const auto i = value->get<std::int64_t>();
        if (i > Limits::max()) return Limits::max();
        if (i < Limits::min()) return Limits::min();
        return static_cast<std::int32_t>(i);
    }
    // Fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2.
    const double v = std::trunc(ToDouble(value));
    // Clamped before the cast, since converting an out-of-range double to an integer is undefined.
    if (v >= static_cast<double>(Limits::max())) return Limits::max();
    if (v <= static_cast<double>(Limits::min())) return Limits::min();
    return static_cast<std::int32_t>(v);
}

float JsonNumber::ToFloat(const nlohmann::json* value) {
    using Limits = std::numeric_limits<float>;
    const double v = ToDouble(value);
    if (v >= static_cast<double>(Limits::max())) return Limits::max();
    // The lower bound is -max() because min() of a float is its smallest positive normal value. So
    // -1e300 becomes the lowest finite float.
    if (v <= -static_cast<double>(Limits::max())) return -Limits::max();
    return static_cast<float>(v);
}

}  // namespace vexlo::levels

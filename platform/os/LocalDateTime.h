// A local calendar date and time of day (no zone), and its text in a culture's general
// date-and-time form, so preferences can store it as text and read it back. Pure value code over
// the standard library; years 1 to 9999; the parser is strict and returns none for anything else.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexlo::platform {

// The general date-and-time forms we know; SystemInfo picks one from the locale.
enum class DateCulture {
    Invariant,         // 01/31/2024 08:05:03   (C, POSIX and unknown locales)
    MonthDayYear,      // 1/31/2024 8:05:03 AM  (en_US and other month-first locales)
    DayMonthYear,      // 31/01/2024 08:05:03   (vi, en_GB, fr, es, it, pt, ...)
    DayMonthYearDots,  // 31.01.2024 08:05:03   (de, ru, pl, cs, fi, nb, tr, ...)
    YearMonthDay,      // 2024-01-31 08:05:03   (ja, zh, ko, sv, hu, lt, ...)
};

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;

    // True when every field is in range for its calendar date.
    bool IsValid() const;
    // Seconds from 1970-01-01 00:00:00 on the same calendar (no zone, no leap seconds), so the
    // difference of two values is the time between them.
    std::int64_t SecondsSinceEpoch() const;
    auto operator<=>(const LocalDateTime&) const = default;

    // The same time that many hours later (0 or more), across days, months and years.
    LocalDateTime PlusHours(int hours) const;

    // Text in the culture's general date-and-time form.
    std::string Format(DateCulture culture) const;
    // Reads text written by Format with the same culture; none when it does not match or the
    // date does not exist.
    static std::optional<LocalDateTime> Parse(std::string_view text, DateCulture culture);

    // Text in a pattern of the letters yyyy, M, d, H, h, m, s and tt ("dd/MM/yyyy HH:mm"; a
    // letter written twice is zero-padded), MMM standing for the month's name from monthNames
    // (twelve names separated by commas; the number when there are not twelve). Other characters
    // stand for themselves. For the player's form, which the language texts give.
    std::string FormatPattern(std::string_view pattern, std::string_view monthNames = {}) const;

    // ISO 8601 local time without zone, "2024-01-31T08:05:03": the same text in every culture.
    std::string FormatIso() const;
    static std::optional<LocalDateTime> ParseIso(std::string_view text);
};

}  // namespace vexlo::platform

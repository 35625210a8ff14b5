// Date-and-time text: every form is a pattern, written and read by one table of fields.
#include "platform/os/LocalDateTime.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

namespace vexlo::platform {

namespace {

bool IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The forms in pattern letters: yyyy year, M month, d day, H hour 0-23, h hour 1-12, m minute,
// s second, tt the AM/PM marker; every other character stands for itself. A letter written n
// times is written with at least n digits (zero-padded); reading takes one or two digits for
// any field but the year, which is exactly four.
struct Form {
    DateCulture culture;
    const char* pattern;
};
constexpr Form kForms[] = {
    {DateCulture::Invariant, "MM/dd/yyyy HH:mm:ss"},
    {DateCulture::MonthDayYear, "M/d/yyyy h:mm:ss tt"},
    {DateCulture::DayMonthYear, "dd/MM/yyyy HH:mm:ss"},
    {DateCulture::DayMonthYearDots, "dd.MM.yyyy HH:mm:ss"},
    {DateCulture::YearMonthDay, "yyyy-MM-dd HH:mm:ss"},
};
constexpr const char* kIsoPattern = "yyyy-MM-ddTHH:mm:ss";

// The fields kept as they are written; h (from hour) and tt are handled beside them.
struct Field {
    char letter;
    int LocalDateTime::*member;
    int minDigits;
    int maxDigits;
};
constexpr Field kFields[] = {
    {'y', &LocalDateTime::year, 4, 4},   {'M', &LocalDateTime::month, 1, 2},
    {'d', &LocalDateTime::day, 1, 2},    {'H', &LocalDateTime::hour, 1, 2},
    {'m', &LocalDateTime::minute, 1, 2}, {'s', &LocalDateTime::second, 1, 2},
};
constexpr Field kHour12{'h', nullptr, 1, 2};

const char* PatternOf(DateCulture culture) {
    for (const Form& f : kForms) {
        if (f.culture == culture) return f.pattern;
    }
    return kForms[0].pattern;
}

const Field* FieldOf(char letter) {
    for (const Field& f : kFields) {
        if (f.letter == letter) return &f;
    }
    return letter == kHour12.letter ? &kHour12 : nullptr;
}

// The next run of one character in a pattern: its character and how often it repeats.
struct Run {
    char letter;
    int count;
};
Run NextRun(std::string_view pattern, std::size_t at) {
    std::size_t end = at;
    while (end < pattern.size() && pattern[end] == pattern[at]) ++end;
    return {pattern[at], static_cast<int>(end - at)};
}

// Reads minDigits..maxDigits digits at text[pos].
bool ReadNumber(std::string_view text, std::size_t& pos, const Field& field, int& out) {
    int digits = 0;
    out = 0;
    while (pos < text.size() && digits < field.maxDigits &&
           std::isdigit(static_cast<unsigned char>(text[pos]))) {
        out = out * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits >= field.minDigits;
}

bool ReadMarker(std::string_view text, std::size_t& pos, bool& pm) {
    if (pos + 2 > text.size()) return false;
    const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos])));
    const char m = static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos + 1])));
    if ((a != 'A' && a != 'P') || m != 'M') return false;
    pm = a == 'P';
    pos += 2;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The month's name from twelve comma-separated names, or none.
std::optional<std::string_view> MonthName(std::string_view names, int month) {
    std::vector<std::string_view> all;
    for (std::size_t at = 0;;) {
        const std::size_t comma = names.find(',', at);
        all.push_back(Trim(names.substr(at, comma == std::string_view::npos ? comma : comma - at)));
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
    if (all.size() != 12 || month < 1 || month > 12) return std::nullopt;
    return all[static_cast<std::size_t>(month - 1)];
}

std::string Write(const LocalDateTime& t, std::string_view pattern, std::string_view months = {}) {
    std::string out;
    for (std::size_t at = 0; at < pattern.size();) {
        const Run run = NextRun(pattern, at);
        at += static_cast<std::size_t>(run.count);
        const std::optional<std::string_view> name =
            run.letter == 'M' && run.count >= 3 ? MonthName(months, t.month) : std::nullopt;
        if (name) {
            out += *name;
        } else if (run.letter == 't') {
            out += t.hour < 12 ? "AM" : "PM";
        } else if (const Field* f = FieldOf(run.letter)) {
            const int value = f->member ? t.*f->member : (t.hour % 12 == 0 ? 12 : t.hour % 12);
            char digits[16];  // room for any int, so nothing is cut
            std::snprintf(digits, sizeof digits, "%0*d", std::min(run.count, f->maxDigits), value);
            out += digits;
        } else {
            out.append(static_cast<std::size_t>(run.count), run.letter);
        }
    }
    return out;
}

std::optional<LocalDateTime> Read(std::string_view text, std::string_view pattern) {
    text = Trim(text);
    LocalDateTime t;
    int hour12 = -1;
    bool pm = false;
    std::size_t pos = 0;
    for (std::size_t at = 0; at < pattern.size();) {
        const Run run = NextRun(pattern, at);
        at += static_cast<std::size_t>(run.count);
        bool ok = true;
        if (run.letter == 't') {
            ok = ReadMarker(text, pos, pm);
        } else if (const Field* f = FieldOf(run.letter)) {
            ok = f->member ? ReadNumber(text, pos, *f, t.*f->member)
                           : ReadNumber(text, pos, *f, hour12) && hour12 >= 1 && hour12 <= 12;
        } else {
            ok = text.substr(pos, static_cast<std::size_t>(run.count)) ==
                 std::string(static_cast<std::size_t>(run.count), run.letter);
            pos += static_cast<std::size_t>(run.count);
        }
        if (!ok) return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;
    if (hour12 >= 0) t.hour = hour12 % 12 + (pm ? 12 : 0);
    if (!t.IsValid()) return std::nullopt;
    return t;
}

}  // namespace

std::int64_t LocalDateTime::SecondsSinceEpoch() const {
    // Days from the civil date (the proleptic Gregorian calendar), counted from March so that
    // the leap day ends a year.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const std::int64_t days = era * 146097 + dayOfEra - 719468;
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

bool LocalDateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

LocalDateTime LocalDateTime::PlusHours(int hours) const {
    LocalDateTime t = *this;
    t.hour += std::max(0, hours);
    while (t.hour >= 24) {
        t.hour -= 24;
        if (++t.day > DaysInMonth(t.year, t.month)) {
            t.day = 1;
            if (++t.month > 12) {
                t.month = 1;
                ++t.year;
            }
        }
    }
    return t;
}

std::string LocalDateTime::Format(DateCulture culture) const {
    return Write(*this, PatternOf(culture));
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text, DateCulture culture) {
    return Read(text, PatternOf(culture));
}

std::string LocalDateTime::FormatPattern(std::string_view pattern,
                                         std::string_view monthNames) const {
    return Write(*this, pattern, monthNames);
}

std::string LocalDateTime::FormatIso() const {
    return Write(*this, kIsoPattern);
}

std::optional<LocalDateTime> LocalDateTime::ParseIso(std::string_view text) {
    return Read(text, kIsoPattern);
}

}  // namespace vexlo::platform

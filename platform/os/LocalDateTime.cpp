// Date-and-time text in a few culture forms, and a strict reader for each.
#include "platform/os/LocalDateTime.h"

#include <cctype>
#include <cstdio>

namespace vexlo::platform {

namespace {

bool IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Field letters: Y year (4 digits), M month, D day, H hour 0-23, h hour 1-12, m minute, s second
// (1 or 2 digits), A the AM/PM marker; every other character must appear as written.
const char* PatternOf(DateCulture culture) {
    switch (culture) {
        case DateCulture::Invariant:
            return "M/D/Y H:m:s";
        case DateCulture::MonthDayYear:
            return "M/D/Y h:m:s A";
        case DateCulture::DayMonthYear:
            return "D/M/Y H:m:s";
        case DateCulture::DayMonthYearDots:
            return "D.M.Y H:m:s";
        case DateCulture::YearMonthDay:
            return "Y-M-D H:m:s";
    }
    return "M/D/Y H:m:s";
}

// Reads 1..maxDigits digits (exactly 4 for a year) at text[pos].
bool ReadNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& out) {
    int digits = 0;
    out = 0;
    while (pos < text.size() && digits < maxDigits &&
           std::isdigit(static_cast<unsigned char>(text[pos]))) {
        out = out * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits >= minDigits;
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

constexpr const char* kIsoPattern = "Y-M-DTH:m:s";

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Reads text against a pattern of the field letters above.
std::optional<LocalDateTime> ParsePattern(std::string_view text, const char* pattern);

}  // namespace

bool LocalDateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

std::string LocalDateTime::Format(DateCulture culture) const {
    char buf[96];  // room for any int fields, so nothing is cut
    switch (culture) {
        case DateCulture::Invariant:
            std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour,
                          minute, second);
            break;
        case DateCulture::MonthDayYear:
            std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", month, day, year,
                          hour % 12 == 0 ? 12 : hour % 12, minute, second, hour < 12 ? "AM" : "PM");
            break;
        case DateCulture::DayMonthYear:
            std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", day, month, year, hour,
                          minute, second);
            break;
        case DateCulture::DayMonthYearDots:
            std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", day, month, year, hour,
                          minute, second);
            break;
        case DateCulture::YearMonthDay:
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                          minute, second);
            break;
    }
    return buf;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text, DateCulture culture) {
    return ParsePattern(text, PatternOf(culture));
}

std::string LocalDateTime::FormatIso() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buf;
}

std::optional<LocalDateTime> LocalDateTime::ParseIso(std::string_view text) {
    return ParsePattern(text, kIsoPattern);
}

namespace {

std::optional<LocalDateTime> ParsePattern(std::string_view text, const char* pattern) {
    text = Trim(text);
    LocalDateTime t;
    int hour12 = -1;
    bool pm = false;
    std::size_t pos = 0;
    for (const char* p = pattern; *p; ++p) {
        bool ok = true;
        switch (*p) {
            case 'Y':
                ok = ReadNumber(text, pos, 4, 4, t.year);
                break;
            case 'M':
                ok = ReadNumber(text, pos, 1, 2, t.month);
                break;
            case 'D':
                ok = ReadNumber(text, pos, 1, 2, t.day);
                break;
            case 'H':
                ok = ReadNumber(text, pos, 1, 2, t.hour);
                break;
            case 'h':
                ok = ReadNumber(text, pos, 1, 2, hour12) && hour12 >= 1 && hour12 <= 12;
                break;
            case 'm':
                ok = ReadNumber(text, pos, 1, 2, t.minute);
                break;
            case 's':
                ok = ReadNumber(text, pos, 1, 2, t.second);
                break;
            case 'A':
                ok = ReadMarker(text, pos, pm);
                break;
            default:
                ok = pos < text.size() && text[pos++] == *p;
                break;
        }
        if (!ok) return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;
    if (hour12 >= 0) t.hour = hour12 % 12 + (pm ? 12 : 0);
    if (!t.IsValid()) return std::nullopt;
    return t;
}

}  // namespace

}  // namespace vexlo::platform

// Date-and-time text: each culture's form, round trips, and text that must not parse.
#include <gtest/gtest.h>

#include "platform/os/LocalDateTime.h"

namespace vexlo::platform {
namespace {

// Checks LocalDateTime by comparing fixed times with their exact text. Four sample times are
// formatted and parsed back under the DateCulture values, and a table of malformed text must parse
// to nothing. The later tests cover ordering, calendar seconds, ISO text, custom patterns and
// adding hours, building their own times where the samples don't fit.
constexpr LocalDateTime kMorning{
    .year = 2024, .month = 1, .day = 31, .hour = 8, .minute = 5, .second = 3};
// Day 9 shows the padding difference: 12/9/2023 for MonthDayYear but 09.12.2023 for
// DayMonthYearDots.
constexpr LocalDateTime kNight{
    .year = 2023, .month = 12, .day = 9, .hour = 23, .minute = 59, .second = 0};
// Hour 0 must be written as 12 AM on the 12-hour clock, and the date exists only because 2024 is a
// leap year.
constexpr LocalDateTime kMidnight{
    .year = 2024, .month = 2, .day = 29, .hour = 0, .minute = 0, .second = 7};
// Year 1 must come out padded as 0001, and hour 12 stays 12 but turns to PM.
constexpr LocalDateTime kNoon{
    .year = 1, .month = 7, .day = 4, .hour = 12, .minute = 30, .second = 59};

struct FormatCase {
    DateCulture culture;
    LocalDateTime time;
    const char* text;
};

TEST(LocalDateTimeTest, FormatsEachCulturesGeneralForm) {
    const FormatCase cases[] = {
        {DateCulture::Invariant, kMorning, "01/31/2024 08:05:03"},
        {DateCulture::MonthDayYear, kMorning, "1/31/2024 8:05:03 AM"},
        {DateCulture::MonthDayYear, kNight, "12/9/2023 11:59:00 PM"},
        {DateCulture::MonthDayYear, kMidnight, "2/29/2024 12:00:07 AM"},
        {DateCulture::MonthDayYear, kNoon, "7/4/0001 12:30:59 PM"},
        {DateCulture::DayMonthYear, kMorning, "31/01/2024 08:05:03"},
        {DateCulture::DayMonthYearDots, kNight, "09.12.2023 23:59:00"},
        {DateCulture::YearMonthDay, kMidnight, "2024-02-29 00:00:07"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.time.Format(c.culture), c.text);
        // Parse returns an optional, so a failed parse compares unequal to the time and fails here
        // too.
        EXPECT_EQ(LocalDateTime::Parse(c.text, c.culture), c.time) << c.text;
    }
}

TEST(LocalDateTimeTest, EveryCultureReadsBackWhatItWrote) {
    for (DateCulture culture :
         {DateCulture::Invariant, DateCulture::MonthDayYear, DateCulture::DayMonthYear,
          DateCulture::DayMonthYearDots, DateCulture::YearMonthDay}) {
        // All 24 hours are tried because the 12-hour form has to tell 0 from 12 and 1 from 13 by
        // AM or PM alone.
        for (int hour = 0; hour < 24; ++hour) {
            // 9 December still makes a valid date with day and month swapped, so only the equality
            // check would expose a swap.
            LocalDateTime t = kNight;
            t.hour = hour;
            EXPECT_EQ(LocalDateTime::Parse(t.Format(culture), culture), t) << t.Format(culture);
        }
    }
}

TEST(LocalDateTimeTest, LenientOnlyInDigitCountCaseAndOuterSpace) {
    EXPECT_EQ(LocalDateTime::Parse(" 1/31/2024 8:05:03 am ", DateCulture::MonthDayYear), kMorning);
    // One digit is accepted where Format writes two: month 1 for 01, and 8:5:3 for 08:05:03.
    EXPECT_EQ(LocalDateTime::Parse("31/1/2024 8:5:3", DateCulture::DayMonthYear), kMorning);
}

struct BadCase {
    DateCulture culture;
    const char* text;
};

TEST(LocalDateTimeTest, UnreadableTextGivesNone) {
    // Several rows sit just past a limit: hours 13 and 0 lie outside the 12-hour clock's 1 to 12,
    // 001 has one digit too many for a month, and year 0000 is one below the year 1 that kNoon
    // reads back.
    const BadCase cases[] = {
        {DateCulture::MonthDayYear, ""},
        {DateCulture::MonthDayYear, "garbage"},
        {DateCulture::MonthDayYear, "31/01/2024 08:05:03"},   // another culture's text
        {DateCulture::DayMonthYear, "1/31/2024 8:05:03 AM"},  // and the other way round
        {DateCulture::YearMonthDay, "31.01.2024 08:05:03"},
        {DateCulture::MonthDayYear, "2/30/2024 1:00:00 AM"},  // no such day
        {DateCulture::MonthDayYear, "2/29/2023 1:00:00 AM"},  // not a leap year
        {DateCulture::DayMonthYear, "31/13/2024 08:05:03"},
        {DateCulture::DayMonthYear, "31/01/2024 24:00:00"},
        {DateCulture::DayMonthYear, "31/01/2024 08:60:00"},
        {DateCulture::MonthDayYear, "1/31/2024 13:05:03 PM"},
        {DateCulture::MonthDayYear, "1/31/2024 0:05:03 AM"},
        {DateCulture::MonthDayYear, "1/31/24 8:05:03 AM"},  // two-digit year
        {DateCulture::MonthDayYear, "1/31/2024 8:05:03 AM extra"},
        {DateCulture::Invariant, "01/31/2024 08:05:03.123"},
        {DateCulture::Invariant, "01/31/2024"},
        {DateCulture::Invariant, "001/31/2024 08:05:03"},
        {DateCulture::YearMonthDay, "0000-01-01 00:00:00"},
        {DateCulture::YearMonthDay, "-2024-01-01 00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalDateTime::Parse(c.text, c.culture), std::nullopt) << c.text;
    }
}

TEST(LocalDateTimeTest, ComparesChronologically) {
    // The year decides first: kNight is earlier although its month and hour are larger.
    EXPECT_LT(kNight, kMorning);
    // The month outranks the day and hour: 31 January 08:05 comes before 29 February 00:00.
    EXPECT_LT(kMorning, kMidnight);
    EXPECT_TRUE(kMorning.IsValid());
    // April has 30 days. The outer parentheses keep the macro from splitting its argument at the
    // commas inside the braces.
    EXPECT_FALSE((LocalDateTime{.year = 2024, .month = 4, .day = 31}).IsValid());
}

TEST(LocalDateTimeTest, CountsSecondsOnTheCalendar) {
    struct Case {
        LocalDateTime at;
        // Needs 64 bits: the rows run from -62135596800 to 253402300799, and times before 1970 are
        // negative.
        std::int64_t seconds;
    };
    for (const Case& c :
         {Case{{1970, 1, 1, 0, 0, 0}, 0}, Case{{1969, 12, 31, 23, 59, 59}, -1},
          Case{{2000, 3, 1, 0, 0, 0}, 951868800}, Case{{2024, 2, 29, 12, 0, 0}, 1709208000},
          Case{{1, 1, 1, 0, 0, 0}, -62135596800}, Case{{9999, 12, 31, 23, 59, 59}, 253402300799}}) {
        EXPECT_EQ(c.at.SecondsSinceEpoch(), c.seconds) << c.at.FormatIso();
    }
}

}  // namespace
}  // namespace vexlo::platform

namespace vexlo::platform {
namespace {

TEST(LocalDateTimeIsoTest, WritesAndReadsTheSameTextInEveryCulture) {
    const LocalDateTime t{2024, 2, 29, 23, 5, 7};
    EXPECT_EQ(t.FormatIso(), "2024-02-29T23:05:07");
    EXPECT_EQ(LocalDateTime::ParseIso("2024-02-29T23:05:07"), t);
    EXPECT_FALSE(LocalDateTime::ParseIso("2023-02-29T23:05:07"));  // no such day
    // The separator must be the letter T; a space is refused even though the date and time are
    // valid.
    EXPECT_FALSE(LocalDateTime::ParseIso("2024-02-29 23:05:07"));
    EXPECT_FALSE(LocalDateTime::ParseIso(t.Format(DateCulture::DayMonthYear)));
}

}  // namespace
}  // namespace vexlo::platform

namespace vexlo::platform {
namespace {

// The player's form from the language texts: day, month by number or name, year, hours and
// minutes; month names need all twelve, or the number stands in.
TEST(LocalDateTimePatternTest, WritesThePlayersForm) {
    const LocalDateTime t{2026, 3, 7, 9, 5, 0};
    constexpr const char* kMonths = "Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec";
    struct Case {
        const char* pattern;
        const char* months;
        const char* text;
    };
    // With only two names in the list, MMM falls back to the two-digit month, so March gives 03.
    for (const Case& c :
         {Case{"d MMM yyyy, HH:mm", kMonths, "7 Mar 2026, 09:05"},
          Case{"dd/MM/yyyy HH:mm", "", "07/03/2026 09:05"},
          Case{"d MMM yyyy", "one,two", "7 03 2026"}, Case{"h:mm tt", "", "9:05 AM"}}) {
        EXPECT_EQ(t.FormatPattern(c.pattern, c.months), c.text) << c.pattern;
    }
    // December takes the twelfth and last name, which catches an index that is off by one.
    EXPECT_EQ((LocalDateTime{2026, 12, 1, 0, 0, 0}.FormatPattern("d MMM", kMonths)), "1 Dec");
}

TEST(LocalDateTimePatternTest, HoursLaterCrossDaysMonthsAndYears) {
    EXPECT_EQ((LocalDateTime{2026, 3, 7, 22, 30, 0}.PlusHours(3)),
              (LocalDateTime{2026, 3, 8, 1, 30, 0}));
    EXPECT_EQ((LocalDateTime{2024, 2, 28, 23, 0, 0}.PlusHours(1)),
              (LocalDateTime{2024, 2, 29, 0, 0, 0}));
    // 23 + 25 = 48 hours, exactly two days on, so the result is midnight on 2 January of the next
    // year.
    EXPECT_EQ((LocalDateTime{2026, 12, 31, 23, 0, 0}.PlusHours(25)),
              (LocalDateTime{2027, 1, 2, 0, 0, 0}));
    // A negative count leaves the time unchanged instead of going back to 01:00.
    EXPECT_EQ((LocalDateTime{2026, 1, 1, 5, 0, 0}.PlusHours(-4)),
              (LocalDateTime{2026, 1, 1, 5, 0, 0}));
}

}  // namespace
}  // namespace vexlo::platform

// System info: language from the locale environment, date culture, injected network and clock.
#include <gtest/gtest.h>

#include <map>

#include "platform/os/SystemInfo.h"

namespace vexlo::platform {
namespace {

using EnvMap = std::map<std::string, std::string, std::less<>>;

// Builds a SystemInfo that reads its variables from the given map, so a case does not depend on
// the locale of the machine running it. The lambda takes the map by move and owns it, because the
// parameter is gone once this returns while the lookup is still called through the returned
// object.
SystemInfo WithEnv(EnvMap env) {
    SystemInfo info;
    info.SetEnvironment(
        [env = std::move(env)](std::string_view name) -> std::optional<std::string> {
            auto it = env.find(name);
            // A name missing from the map gives nullopt, while a variable set to "" gives an empty
            // string. The LC_ALL "" row needs this difference to show that both are passed over.
            if (it == env.end()) return std::nullopt;
            return it->second;
        });
    return info;
}

// One row: the variables, then the code and the enum value expected from them. The code keeps only
// the lower-case language part, and it stays filled in for Other ("de", "fr") but is empty for
// Unknown.
struct LanguageCase {
    EnvMap env;
    const char* code;
    SystemLanguage language;
};

TEST(SystemInfoTest, LanguageFromTheLocaleEnvironment) {
    using L = SystemLanguage;
    // The rows fix the precedence: LC_ALL, then LC_MESSAGES, then LANG picks the locale. LANGUAGE
    // can then override the result with its first non-empty entry, so "::fr_FR" gives "fr", but
    // only when that locale is set and is not C.
    const LanguageCase cases[] = {
        {{{"LANG", "vi_VN.UTF-8"}}, "vi", L::Vietnamese},
        {{{"LANG", "vi"}}, "vi", L::Vietnamese},
        {{{"LANG", "VI_vn"}}, "vi", L::Vietnamese},
        {{{"LANG", "en_US.UTF-8"}}, "en", L::English},
        {{{"LANG", "de_DE@euro"}}, "de", L::Other},
        {{}, "", L::Unknown},
        {{{"LANG", "C"}}, "", L::Unknown},
        {{{"LANG", "POSIX"}}, "", L::Unknown},
        {{{"LANG", "C.UTF-8"}}, "", L::Unknown},
        {{{"LANG", "1234"}}, "", L::Unknown},
        {{{"LC_ALL", "vi_VN.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "vi", L::Vietnamese},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "vi_VN"}}, "en", L::English},
        {{{"LC_MESSAGES", "vi_VN.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "vi", L::Vietnamese},
        {{{"LC_ALL", ""}, {"LANG", "vi_VN.UTF-8"}}, "vi", L::Vietnamese},  // empty is unset
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "vi:en"}}, "vi", L::Vietnamese},
        {{{"LANG", "vi_VN.UTF-8"}, {"LANGUAGE", "::fr_FR"}}, "fr", L::Other},
        {{{"LANG", "C"}, {"LANGUAGE", "vi"}}, "", L::Unknown},  // C ignores LANGUAGE
        {{{"LANGUAGE", "vi"}}, "", L::Unknown},
        {{{"LC_TIME", "vi_VN"}, {"LANG", "en_GB"}}, "en", L::English},  // not a messages locale
    };
    for (const auto& c : cases) {
        const SystemInfo info = WithEnv(c.env);
        std::string where;
        // Failures inside the loop all point at the same lines, so the variables are joined into a
        // message that tells which row failed.
        for (const auto& [k, v] : c.env) where += k + "=" + v + " ";
        EXPECT_EQ(info.GetLanguageCode(), c.code) << where;
        EXPECT_EQ(info.GetSystemLanguage(), c.language) << where;
    }
}

TEST(SystemInfoTest, DateCultureFromTheTimeLocale) {
    using C = DateCulture;
    // The territory matters as well as the language: en_US puts the month first and en_GB the day,
    // while a bare "en" reads like en_US.
    const std::pair<const char*, DateCulture> cases[] = {
        {"", C::Invariant},
        {"C", C::Invariant},
        {"POSIX", C::Invariant},
        {"en_US.UTF-8", C::MonthDayYear},
        {"en", C::MonthDayYear},
        {"en_GB.UTF-8", C::DayMonthYear},
        {"vi_VN.UTF-8", C::DayMonthYear},
        {"fr_FR", C::DayMonthYear},
        {"de_DE@euro", C::DayMonthYearDots},
        {"ru_RU.KOI8-R", C::DayMonthYearDots},
        {"ja_JP.UTF-8", C::YearMonthDay},
        {"sv_SE", C::YearMonthDay},
    };
    for (const auto& [locale, culture] : cases) {
        EXPECT_EQ(SystemInfo::CultureFromLocale(locale), culture) << locale;
    }
    // Dates follow LC_TIME before LANG, and LC_ALL before both.
    EXPECT_EQ(WithEnv({{"LC_TIME", "de_DE"}, {"LANG", "en_US"}}).GetDateCulture(),
              C::DayMonthYearDots);
    EXPECT_EQ(WithEnv({{"LC_ALL", "vi_VN"}, {"LC_TIME", "de_DE"}}).GetDateCulture(),
              C::DayMonthYear);
}

TEST(SystemInfoTest, InjectedClockFormatsInTheDeviceCulture) {
    SystemInfo info = WithEnv({{"LANG", "vi_VN.UTF-8"}});
    // Day 2 and month 3 would still make a valid date if swapped, and hour 16 differs on a 12-hour
    // clock, so a wrong culture shows in the text.
    const LocalDateTime t{.year = 2024, .month = 3, .day = 2, .hour = 16, .minute = 0, .second = 1};
    info.SetClock([t] { return t; });
    EXPECT_EQ(info.Now(), t);
    EXPECT_EQ(info.FormatDateTime(info.Now()), "02/03/2024 16:00:01");
    EXPECT_EQ(info.ParseDateTime("02/03/2024 16:00:01"), t);
    EXPECT_EQ(info.ParseDateTime("3/2/2024 4:00:01 PM"), std::nullopt);  // written under en_US
}

TEST(SystemInfoTest, NetworkProbeIsInjectable) {
    SystemInfo info;
    info.SetNetworkProbe([] { return false; });
    EXPECT_EQ(info.GetInternetReachability(), NetworkReachability::NotReachable);
    // A second probe replaces the first, and the answer must follow it at once, so an earlier
    // result may not be kept.
    info.SetNetworkProbe([] { return true; });
    EXPECT_EQ(info.GetInternetReachability(), NetworkReachability::Reachable);
    SystemInfo::ProbeInterfaces();  // the real probe runs on any host without failing
}

TEST(SystemInfoTest, SystemClockGivesAValidDate) {
    const LocalDateTime now = SystemInfo::SystemNow();
    EXPECT_TRUE(now.IsValid());
    // The real clock cannot be pinned, so only a lower bound is checked; a host whose clock is set
    // before 2024 fails here.
    EXPECT_GE(now.year, 2024);
}

}  // namespace
}  // namespace vexlo::platform

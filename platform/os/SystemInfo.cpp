// System facts from the environment, the network interfaces and the local clock.
#include "platform/os/SystemInfo.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>

namespace vexlo::platform {

namespace {

// Language and territory of a locale name "ll[_TT][.codeset][@modifier]" ("vi_VN.UTF-8").
struct LocaleParts {
    std::string language;   // lower case; empty for C, POSIX or nonsense
    std::string territory;  // upper case; may be empty
};

// Cuts the codeset and modifier first, then splits at the first '_' or '-': "sr_RS@latin" becomes
// "sr_RS", giving language "sr" and territory "RS". Without a separator the territory stays empty.
LocaleParts SplitLocale(std::string_view locale) {
    const std::size_t cut = locale.find_first_of(".@");
    locale = locale.substr(0, cut);
    const std::size_t sep = locale.find_first_of("_-");
    const std::string_view lang = locale.substr(0, sep);
    LocaleParts parts;
    // Only two or three letters pass as a language, so "C" is too short and "POSIX" too long; both
    // leave the two parts empty.
    if (lang.size() < 2 || lang.size() > 3) return parts;
    for (char c : lang) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return parts;
        parts.language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (sep != std::string_view::npos) {
        for (char c : locale.substr(sep + 1)) {
            parts.territory += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return parts;
}

bool IsOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

SystemInfo::SystemInfo() = default;

// A set env_ replaces the process environment entirely, with no fallback to getenv. The name is
// copied into a string because getenv needs a terminating null, which a string_view does not
// promise.
std::optional<std::string> SystemInfo::Env(std::string_view name) const {
    if (env_) return env_(name);
    const char* v = std::getenv(std::string(name).c_str());
    return v ? std::optional<std::string>(v) : std::nullopt;
}

// The order of names is their precedence. A variable set to an empty string counts as unset, so
// LC_ALL="" lets the next name decide.
std::string SystemInfo::FirstSet(std::initializer_list<std::string_view> names) const {
    for (std::string_view n : names) {
        if (auto v = Env(n); v && !v->empty()) return *v;
    }
    return {};
}

std::string SystemInfo::LanguageCodeFromLocale(std::string_view locale) {
    return SplitLocale(locale).language;
}

// The match is case-sensitive and relies on the lower case that SplitLocale produces.
SystemLanguage SystemInfo::LanguageFromCode(std::string_view code) {
    if (code.empty()) return SystemLanguage::Unknown;
    if (code == "vi" || code == "vie") return SystemLanguage::Vietnamese;
    if (code == "en" || code == "eng") return SystemLanguage::English;
    return SystemLanguage::Other;
}

// With LANG=en_US.UTF-8 and LANGUAGE=vi:en the result is "vi"; with LANG=C the list is not
// consulted and the result is empty.
std::string SystemInfo::GetLanguageCode() const {
    const std::string locale = FirstSet({"LC_ALL", "LC_MESSAGES", "LANG"});
    const std::string code = LanguageCodeFromLocale(locale);
    // LANGUAGE is a priority list, honoured only when a real locale is set.
    if (!code.empty()) {
        const std::string list = FirstSet({"LANGUAGE"});
        std::size_t start = 0;
        while (start < list.size()) {
            // For the last entry find gives npos, which min turns into the list's size; start then
            // lands past the end and the loop stops.
            const std::size_t end = std::min(list.find(':', start), list.size());
            if (std::string first =
                    LanguageCodeFromLocale(std::string_view(list).substr(start, end - start));
                !first.empty()) {
                // Entries without a language, such as an empty one or "C", are passed over for the
                // next.
                return first;
            }
            start = end + 1;
        }
    }
    return code;
}

SystemLanguage SystemInfo::GetSystemLanguage() const {
    return LanguageFromCode(GetLanguageCode());
}

// Territory matters only for English: "en" and "en_US" put the month first, "en_GB" the day.
// Languages in neither list below, such as "vi", get day, month, year.
DateCulture SystemInfo::CultureFromLocale(std::string_view locale) {
    const LocaleParts p = SplitLocale(locale);
    const std::string& l = p.language;
    if (l.empty()) return DateCulture::Invariant;
    if (l == "en") {
        return p.territory.empty() || IsOneOf(p.territory, {"US", "PH", "UM", "AS", "GU", "PR"})
                   ? DateCulture::MonthDayYear
                   : DateCulture::DayMonthYear;
    }
    if (IsOneOf(l, {"de", "ru", "pl", "cs", "sk", "fi", "nb", "nn", "no", "da", "tr",
                    "uk", "ro", "hr", "sl", "sr", "bg", "et", "lv", "is", "be", "kk"})) {
        return DateCulture::DayMonthYearDots;
    }
    if (IsOneOf(l, {"ja", "zh", "ko", "sv", "hu", "lt", "mn"})) return DateCulture::YearMonthDay;
    return DateCulture::DayMonthYear;
}

// Reads LC_TIME, not LC_MESSAGES or LANGUAGE, so the date order can differ from the interface
// language.
DateCulture SystemInfo::GetDateCulture() const {
    return CultureFromLocale(FirstSet({"LC_ALL", "LC_TIME", "LANG"}));
}

// Looks only at local interface state and sends nothing, so true means a network link exists, not
// that a remote host answers. A failed query counts as no network.
bool SystemInfo::ProbeInterfaces() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool up = false;
    // Stopping once up is true keeps a later interface from overwriting the match.
    for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // getifaddrs may list an interface without an address.
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        const unsigned flags = i->ifa_flags;
        up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) &&
             (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return up;
}

NetworkReachability SystemInfo::GetInternetReachability() const {
    const bool up = networkProbe_ ? networkProbe_() : ProbeInterfaces();
    return up ? NetworkReachability::Reachable : NetworkReachability::NotReachable;
}

LocalDateTime SystemInfo::SystemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 become January 2025.
    return {.year = tm.tm_year + 1900,
            .month = tm.tm_mon + 1,
            .day = tm.tm_mday,
            .hour = tm.tm_hour,
            .minute = tm.tm_min,
            .second = std::min(tm.tm_sec, 59)};  // a leap second reads as :59
}

LocalDateTime SystemInfo::Now() const {
    return clock_ ? clock_() : SystemNow();
}

}  // namespace vexlo::platform

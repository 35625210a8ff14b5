// The device facts the game asks the system for: its language (from the locale environment),
// network reachability (an interface up besides loopback) and the local date and time with the
// culture used to write it as text. Each source is injectable, so tests never depend on the host.
// Depends on LocalDateTime and Log; POSIX (getifaddrs, localtime_r).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/LocalDateTime.h"

namespace vexlo::platform {

enum class SystemLanguage { Unknown, English, Vietnamese, Other };
enum class NetworkReachability { NotReachable, Reachable };

class SystemInfo {
  public:
    // Returns the variable's value, or none when unset.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    SystemInfo();  // the process environment, getifaddrs and the system clock

    void SetEnvironment(Environment env) { env_ = std::move(env); }
    void SetNetworkProbe(std::function<bool()> probe) { networkProbe_ = std::move(probe); }
    void SetClock(std::function<LocalDateTime()> clock) { clock_ = std::move(clock); }

    // Language of messages: LC_ALL, else LC_MESSAGES, else LANG; LANGUAGE's first entry wins over
    // them unless the locale is C/POSIX (as gettext does).
    SystemLanguage GetSystemLanguage() const;
    // ISO 639 code of that language ("vi", "en", ...), empty when unknown.
    std::string GetLanguageCode() const;
    NetworkReachability GetInternetReachability() const;
    LocalDateTime Now() const;
    // Culture of LC_ALL, else LC_TIME, else LANG.
    DateCulture GetDateCulture() const;
    std::string FormatDateTime(const LocalDateTime& t) const { return t.Format(GetDateCulture()); }
    std::optional<LocalDateTime> ParseDateTime(std::string_view text) const {
        return LocalDateTime::Parse(text, GetDateCulture());
    }

    // Pure helpers behind the getters.
    static std::string LanguageCodeFromLocale(std::string_view locale);  // "vi_VN.UTF-8" -> "vi"
    static SystemLanguage LanguageFromCode(std::string_view code);
    // Culture of a locale name such as "vi_VN.UTF-8", "en_US", "de_DE@euro"; C/POSIX: Invariant.
    static DateCulture CultureFromLocale(std::string_view locale);
    static bool ProbeInterfaces();  // an interface up and running, not loopback, with an address
    static LocalDateTime SystemNow();

  private:
    std::optional<std::string> Env(std::string_view name) const;
    std::string FirstSet(std::initializer_list<std::string_view> names) const;

    Environment env_;
    std::function<bool()> networkProbe_;
    std::function<LocalDateTime()> clock_;
};

}  // namespace vexlo::platform

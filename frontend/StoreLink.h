// Store page links of the main menu (this game's page, the maker's other games): they come from
// the build's settings and are opened only when they are absolute https addresses with a host
// and without control characters or spaces, through the platform's link opener (no shell).
// Anything else is logged and ignored. Depends on platform/os Application and Log.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexlo::platform {
class Application;
}

namespace vexlo::frontend {

class StoreLink {
  public:
    // Why `url` may not be opened, or none when it may.
    static std::optional<std::string> RejectReason(std::string_view url);
    // Opens the link when it may be opened; false (and a log line naming `what`) otherwise.
    static bool Open(platform::Application& application, std::string_view what,
                     std::string_view url);
};

}  // namespace vexlo::frontend

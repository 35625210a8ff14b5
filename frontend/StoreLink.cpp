// Checking and opening store links.
#include "frontend/StoreLink.h"

#include <algorithm>
#include <cctype>

#include "platform/os/Application.h"
#include "platform/os/Log.h"

namespace vexlo::frontend {

std::optional<std::string> StoreLink::RejectReason(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    const bool https = url.size() >= kScheme.size() &&
                       std::equal(kScheme.begin(), kScheme.end(), url.begin(), [](char a, char b) {
                           return a == std::tolower(static_cast<unsigned char>(b));
                       });
    if (auto reason = platform::Application::RejectReason(url)) return reason;
    if (!https) return "store links must be https addresses";
    return std::nullopt;
}

bool StoreLink::Open(platform::Application& application, std::string_view what,
                     std::string_view url) {
    if (auto reason = RejectReason(url)) {
        // The address itself may hold anything; its length is enough to find it in the settings.
        platform::Log::Warning(std::string(what) + ": link of " + std::to_string(url.size()) +
                               " characters not opened: " + *reason);
        return false;
    }
    return application.OpenURL(url);
}

}  // namespace vexlo::frontend

// Repeated warnings folded into one line with a count.
#include "platform/net/WarningFold.h"

#include "platform/os/Log.h"

namespace vexlo::platform::net {

// Logs the first warning of a run and counts its repeats. The window is measured from that first
// line, not from the latest repeat.
void WarningFold::Warn(std::string_view key, const std::string& line) {
    const auto now = std::chrono::steady_clock::now();
    if (!key_.empty() && key == key_ && now - since_ < kWindow) {
        ++repeats_;
        return;
    }
    Flush();
    key_ = std::string(key);
    line_ = line;
    since_ = now;
    Log::Warning(line);
}

void WarningFold::Flush() {
    if (repeats_ > 0) {
        // Four equal warnings within the window give the line itself, then the line with "[3 more
        // times]".
        Log::Warning(line_ + " [" + std::to_string(repeats_) + " more time" +
                     (repeats_ > 1 ? "s" : "") + "]");
    }
    repeats_ = 0;
    key_.clear();
}

}  // namespace vexlo::platform::net

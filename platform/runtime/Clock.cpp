// Clocks.
#include "platform/runtime/Clock.h"

namespace vexlo::platform {

double RealClock::NextDelta() {
    const auto now = std::chrono::steady_clock::now();
    const double dt = last_ ? std::chrono::duration<double>(now - *last_).count() : 0.0;
    last_ = now;
    return dt;
}

double ManualClock::NextDelta() {
    // A queued delta replaces the step rather than adding to it: with step 1/60, calling
    // Advance(0.5) twice gives one 0.5, then 1/60 again.
    if (pending_) {
        const double dt = *pending_;
        pending_.reset();
        return dt;
    }
    return step_;
}

}  // namespace vexlo::platform

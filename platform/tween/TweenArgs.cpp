// Ease by name, with a log line for a name we do not know.
#include "platform/tween/TweenArgs.h"

#include "platform/os/Log.h"

namespace vexlo::platform {

Ease::Ease(std::string_view name) {
    if (auto parsed = ParseEaseType(name)) {
        type = *parsed;
    } else {
        Log::Warning("Unknown ease type \"" + std::string(name) + "\", using linear");
        type = EaseType::Linear;
    }
}

}  // namespace vexlo::platform

// The in-memory copy, then the system's.
#include "platform/os/Clipboard.h"

namespace vexlo::platform {

bool Clipboard::SetText(std::string text) {
    text_ = std::move(text);
    return system_ == nullptr || system_->SetText(text_);
}

}  // namespace vexlo::platform

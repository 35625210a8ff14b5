// Button: click to listeners.
#include "platform/ui/Button.h"

namespace vexlo::platform {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace vexlo::platform

// Toggle: flip on click, report changes, show the checkmark.
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace vexlo::platform {

// A click flips isOn_ through SetIsOn, which stores the value and updates the graphic before
// invoking the listeners, so a listener that reads isOn() sees the new state.
void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() const {
    Graphic* g = graphic.get();
    // This runs each frame, so SetEnabled is called only on a difference.
    if (g && g->enabled() != isOn_) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    graphic = map.Remap(graphic);
}

}  // namespace vexlo::platform

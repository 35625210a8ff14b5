// A pressable UI button: a tap (press and release over it) while it is interactable invokes
// onClick's listeners, oldest first. Listeners added at run time stay with this button: a
// clone starts with none. Depends on Selectable, UIEvent.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace vexlo::platform {

class Button final : public Clonable<Button, Selectable> {
  public:
    UIEvent<> onClick;

    Button() = default;
    Button(const Button& other) : Clonable<Button, Selectable>(other) {}

  protected:
    void OnPointerClick(const PointerEventData&) override;
};

}  // namespace vexlo::platform

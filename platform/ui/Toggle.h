// An on/off UI switch: a tap while interactable flips isOn. SetIsOn reports a change (the new
// value) to onValueChanged's listeners only when the value differs; SetIsOnWithoutNotify never
// reports. The checkmark graphic is enabled exactly while on (kept so every frame). Starts off.
// Depends on Selectable.
#pragma once

#include "platform/scene/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace vexlo::platform {

class Graphic;

class Toggle final : public Clonable<Toggle, Selectable> {
  public:
    UIEvent<bool> onValueChanged;
    Handle<Graphic> graphic;  // the checkmark

    Toggle() = default;
    Toggle(const Toggle& other)
        : Clonable<Toggle, Selectable>(other), graphic(other.graphic), isOn_(other.isOn_) {}

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

  protected:
    void OnEnable() override { ShowGraphic(); }
    void LateUpdate() override {
        Selectable::LateUpdate();
        ShowGraphic();
    }
    void OnPointerClick(const PointerEventData&) override;
    void OnCloned(const CloneMap& map) override;

  private:
    void ShowGraphic() const;

    bool isOn_ = false;
};

}  // namespace vexlo::platform

// Base of the pressable widgets (Button, Toggle, Slider): the interactable switch and the
// pressed look. While a press that began on it is held over it, its target graphic (the
// Graphic on its own object unless set) is tinted with pressedColor; when not interactable
// (itself, or through a canvas group) with disabledColor. The tint multiplies the graphic's own
// colour, which the game keeps setting freely. Presses reach it through the EventSystem:
// a press on any graphic below it (its label, say) lands here, and so do the keys' presses
// (Pressable) while it is interactable. Depends on Behaviour, Graphic.
#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Pressable.h"
#include "platform/ui/UiChain.h"

namespace vexlo::platform {

class Graphic;

class Selectable : public Behaviour, public Pressable {
  public:
    struct ColorBlock {
        Color normalColor = Color::White();
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable = true;
    ColorBlock colors;
    Handle<Graphic> targetGraphic;

    // Interactable, active and enabled, and allowed by every canvas group above it.
    bool IsInteractable() const;
    bool CanPress() const override { return IsInteractable(); }
    // A press that began here is held with the pointer over it.
    bool isPressed() const { return pressed_ && hovered_; }
    // The tint its state gives the target graphic now.
    Color CurrentTint() const;

  protected:
    Selectable() = default;
    Selectable(const Selectable& other);

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }
    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnCloned(const CloneMap& map) override;

    void ApplyTint() const;

  private:
    bool pressed_ = false;
    bool hovered_ = false;
    mutable UiChain chain_;
};

}  // namespace vexlo::platform

// Selectable: press state from pointer handlers, tint applied once a frame and on changes.
#include "platform/ui/Selectable.h"

#include "platform/scene/Lifecycle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace vexlo::platform {

// Pointer handlers set pressed_ and hovered_ and then push the resulting tint to the target
// graphic. LateUpdate repeats that push, so a change to interactable, colors or a canvas group
// shows without a call. The copy constructor takes the settings but leaves both flags false, so a
// clone does not start out pressed.
Selectable::Selectable(const Selectable& other)
    : Behaviour(other),
      Pressable(other),
      interactable(other.interactable),
      colors(other.colors),
      targetGraphic(other.targetGraphic) {}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && !Lifecycle::IsDoomed(*this) &&
           CanvasGroup::InteractableOf(chain_.groups(gameObject()));
}

Color Selectable::CurrentTint() const {
    if (!IsInteractable()) return colors.disabledColor;
    return isPressed() ? colors.pressedColor : colors.normalColor;
}

void Selectable::ApplyTint() const {
    if (Graphic* g = targetGraphic.get()) g->SetStateTint(CurrentTint());
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    // normalColor is set directly because CurrentTint gives disabledColor whenever
    // isActiveAndEnabled is false.
    if (Graphic* g = targetGraphic.get()) g->SetStateTint(colors.normalColor);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // A press begun while not interactable stays unpressed until the next pointer down, even if
    // the widget becomes interactable meanwhile.
    pressed_ = IsInteractable();
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnCloned(const CloneMap& map) {
    targetGraphic = map.Remap(targetGraphic);
}

}  // namespace vexlo::platform

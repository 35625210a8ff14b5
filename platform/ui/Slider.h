// A horizontal UI slider from minValue (left) to maxValue (right): pressing or dragging on it
// while interactable sets the value under the pointer. The value is kept within the range
// (also when the range changes) and rounded with wholeNumbers; SetValue reports a change to
// onValueChanged only when the value differs. The fill rectangle stretches from the left to
// the value; the handle's anchors sit at the value. Depends on Selectable, RectTransform.
#pragma once

#include "platform/scene/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace vexlo::platform {

class RectTransform;

class Slider final : public Clonable<Slider, Selectable> {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;

    Slider() = default;
    Slider(const Slider& other);

    float value() const { return Clamp(value_); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    // Set by the pointer only: a key press has no value to give it.
    bool CanPress() const override { return false; }

  protected:
    void OnEnable() override { UpdateVisuals(); }
    void LateUpdate() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnCloned(const CloneMap& map) override;

  private:
    float Clamp(float v) const;
    void SetFromPointer(Vector2 screen);
    void UpdateVisuals() const;

    float value_ = 0;
    bool dragging_ = false;
};

}  // namespace vexlo::platform

// Slider: value keeping, pointer to value, fill and handle anchors.
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/input/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace vexlo::platform {

// A pointer position becomes a fraction of the rectangle's width, then a value in the range, and
// goes through SetValue, which stores it, moves the anchors and notifies. The range fields can be
// changed directly, so value() clamps again on each read and LateUpdate renews the anchors. A copy
// takes neither the listeners nor a drag in progress.
Slider::Slider(const Slider& other)
    : Clonable<Slider, Selectable>(other),
      minValue(other.minValue),
      maxValue(other.maxValue),
      wholeNumbers(other.wholeNumbers),
      fillRect(other.fillRect),
      handleRect(other.handleRect),
      value_(other.value_) {}

float Slider::Clamp(float v) const {
    // The ends are put in order because std::clamp is undefined when the low end exceeds the high
    // one.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    // std::clamp would let NaN through, since comparisons with it are false.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    // Clamped readings are compared: with 8 stored and maxValue lowered to 5, SetValue(6) reads 5
    // before and after and reports nothing.
    const float before = value();
    SetValueWithoutNotify(v);
    if (value() != before) onValueChanged.Invoke(value());
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // A reversed range works too: from 10 to 0, value 8 gives -2 / -10 = 0.2.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() const {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {t, 1};
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {t, 0};
        handle->anchorMax = {t, 1};
    }
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

void Slider::SetFromPointer(Vector2 screen) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const auto local = rt->ScreenPointToLocal(screen);
    const Rect r = rt->rect();
    if (!local || r.width <= 0) return;
    // r.x is the left edge in local units: with r.x -100 and width 200, local x 50 gives 0.75.
    SetNormalizedValue((local->x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    dragging_ = IsInteractable();
    if (dragging_) SetFromPointer(data.position);
}

void Slider::OnPointerDrag(const PointerEventData& data) {
    // dragging_ ignores hovering, so the value still follows a pointer that has left the widget.
    if (dragging_ && IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnPointerUp(const PointerEventData& data) {
    Selectable::OnPointerUp(data);
    dragging_ = false;
}

void Slider::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    fillRect = map.Remap(fillRect);
    handleRect = map.Remap(handleRect);
}

}  // namespace vexlo::platform

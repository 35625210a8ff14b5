// A row kept within its parent's width.
#include "frontend/FitToWidth.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace vexlo::frontend {

// A row 720 wide in a room of 600 with margin 12 gets 576 / 720 = 0.8; a room under 24 gives 0,
// not a negative scale.
float FitToWidth::ScaleFor(float width, float room) const {
    // A row without width would divide by zero.
    if (width <= 0) return maxScale;
    return std::clamp((room - 2 * margin) / width, 0.0f, maxScale);
}

void FitToWidth::Fit() {
    const auto* rt = GetComponent<platform::RectTransform>();
    const platform::GameObject* parent = gameObject().parent();
    const auto* room = parent ? parent->GetComponent<platform::RectTransform>() : nullptr;
    if (!rt || !room) return;
    const float s = ScaleFor(rt->rect().width, room->rect().width);
    platform::Vector3& scale = transform().localScale;
    // Height follows the same factor, so the row keeps its proportions.
    if (scale.x != s || scale.y != s) scale = {s, s, 1};
}

}  // namespace vexlo::frontend

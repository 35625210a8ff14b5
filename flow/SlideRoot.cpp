// Keeping sliding screens in place when the window changes shape.
#include "flow/SlideRoot.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace vexlo::flow {

platform::Vector2 SlideRoot::Span(const platform::GameObject* root,
                                  std::array<platform::Vector3, 4>* corners) {
    const platform::GameObject* frame = root ? root->parent() : nullptr;
    const auto* rect = frame ? frame->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) return {};
    const std::array<platform::Vector3, 4> c = rect->GetLocalCorners();
    if (corners) *corners = c;
    return {c[3].x - c[0].x, c[1].y - c[0].y};
}

void SlideRoot::LateUpdate() {
    const platform::Vector2 span = Span(&gameObject());
    if (span_.x > 0 && span_.y > 0 && (span.x != span_.x || span.y != span_.y)) {
        platform::Vector3& at = transform().localPosition;
        at.x *= span.x / span_.x;
        at.y *= span.y / span_.y;
    }
    span_ = span;
}

}  // namespace vexlo::flow

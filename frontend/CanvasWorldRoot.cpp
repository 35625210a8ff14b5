// World units under a scaled parent.
#include "frontend/CanvasWorldRoot.h"

#include <cmath>

#include "platform/scene/GameObject.h"

namespace vexlo::frontend {

void CanvasWorldRoot::Apply() {
    const platform::Transform* parent = transform().parent();
    const platform::Vector3 s = parent ? parent->lossyScale() : platform::Vector3{1, 1, 1};
    if (std::abs(s.x) < 1e-9f || std::abs(s.y) < 1e-9f || std::abs(s.z) < 1e-9f) return;
    const platform::Vector3 scale{1 / s.x, 1 / s.y, 1 / s.z};
    const platform::Vector3 at{worldOffset.x / s.x, worldOffset.y / s.y, worldOffset.z / s.z};
    platform::Transform& t = transform();
    // Only a real change is written, so positions the board measured stay bit for bit.
    if ((t.localScale - scale).Length() > 1e-6f * scale.Length()) t.localScale = scale;
    if ((t.localPosition - at).Length() > 1e-6f * (at.Length() + 1)) t.localPosition = at;
}

}  // namespace vexlo::frontend

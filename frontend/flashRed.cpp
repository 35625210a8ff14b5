// The alpha pulse, one step per fixed time step.
#include "frontend/flashRed.h"

namespace vexlo::frontend {

void flashRed::Start() {
    sp = GetComponent<platform::SpriteRenderer>();
}

void flashRed::FixedUpdate() {
    platform::SpriteRenderer* renderer = sp.get();
    if (!renderer) return;
    renderer->color.a += spd;
    const double alpha = renderer->color.a;
    if (alpha <= kLow || alpha > kHigh) spd = -spd;
}

}  // namespace vexlo::frontend

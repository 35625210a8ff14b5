// The alpha pulse, one step per fixed time step.
#include "frontend/flashRed.h"

namespace vexlo::frontend {

void flashRed::Start() {
    sp = GetComponent<platform::SpriteRenderer>();
}

void flashRed::FixedUpdate() {
    platform::SpriteRenderer* renderer = sp.get();
    if (!renderer) return;
    // The pulse runs on from the sprite's alpha unless that is still what it last showed.
    if (!shown_ || renderer->color.a != *shown_) {
        alpha_ = renderer->color.a;
        shown_ = alpha_;
    }
    alpha_ += spd;
    const double alpha = alpha_;
    if (alpha <= kLow || alpha > kHigh) spd = -spd;
    if (++stepsSince_ < stepsPerChange) return;
    stepsSince_ = 0;
    renderer->color.a = alpha_;
    shown_ = alpha_;
}

}  // namespace vexlo::frontend

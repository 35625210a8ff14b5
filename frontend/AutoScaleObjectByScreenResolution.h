// Fits a width-bound layout piece to portrait screens: when created it multiplies its own
// object's local scale (all three axes) by ratio / 0.625, smaller on screens narrower than the
// designed 10:16 and larger on wider ones; landscape and square screens are left alone. Meant
// for objects in a canvas scaled by the screen's height, whose width must follow the screen's
// width, with room to grow by a fifth on a 3:4 screen. A later change of the window's shape
// redoes the factor for the new shape (ScreenFitter). Depends on the engine's screen size and
// the object's transform.
#pragma once

#include "frontend/ScreenFitter.h"

namespace vexlo::frontend {

class AutoScaleObjectByScreenResolution
    : public platform::Clonable<AutoScaleObjectByScreenResolution, ScreenFitter> {
  public:
    static constexpr float DEFAULT_RATIO = ScreenFit::DEFAULT_RATIO;

    // ratio / 0.625 on portrait screens, else 1.
    static float FactorFor(platform::Vector2 screen);

  protected:
    float Factor(platform::Vector2 screen) const override { return FactorFor(screen); }
    bool Scale(float change) override {
        transform().localScale = transform().localScale * change;
        return true;
    }
    bool Logs(float) const override { return true; }
};

}  // namespace vexlo::frontend

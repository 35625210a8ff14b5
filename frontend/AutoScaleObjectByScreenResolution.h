// Fits a width-bound layout piece to portrait screens: when created it multiplies its own
// object's local scale (all three axes) by ratio / 0.625, smaller on screens narrower than the
// designed 10:16 and larger on wider ones; landscape and square screens are left alone. Meant
// for objects in a canvas scaled by the screen's height, whose width must follow the screen's
// width, with room to grow by a fifth on a 3:4 screen. A later change of the window's shape
// redoes the factor for the new shape (other changes of the scale are kept).
// Depends on the engine's screen size and the object's transform.
#pragma once

#include "frontend/ScreenFit.h"
#include "platform/scene/Behaviour.h"

namespace vexlo::frontend {

class AutoScaleObjectByScreenResolution
    : public platform::Clonable<AutoScaleObjectByScreenResolution> {
  public:
    static constexpr float DEFAULT_RATIO = ScreenFit::DEFAULT_RATIO;

    // ratio / 0.625 on portrait screens, else 1.
    static float FactorFor(platform::Vector2 screen);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Fit();

    platform::Vector2 fittedFor_;
    float factor_ = 1;  // the factor the object's scale carries now
};

}  // namespace vexlo::frontend

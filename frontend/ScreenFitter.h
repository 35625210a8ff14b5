// Base of the two fitting components: when created it scales what it fits by its factor for the
// screen's shape, and again whenever the window's shape changes, each time taking the factor
// before out first, so a change others made to the fitted value meanwhile is kept. A portrait
// screen's ratio goes to the log ("XXXXXXXX Ratio = ...") when the component says so.
// Depends on the engine's screen size.
#pragma once

#include "frontend/ScreenFit.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"

namespace vexlo::frontend {

class ScreenFitter : public platform::Behaviour {
  protected:
    ScreenFitter() = default;
    ScreenFitter(const ScreenFitter&) = default;

    void Awake() override { Fit(); }
    void Update() override;

    // The factor for a screen of that size.
    virtual float Factor(platform::Vector2 screen) const = 0;
    // Multiplies the fitted value by change; false when there is nothing to fit yet.
    virtual bool Scale(float change) = 0;
    // Whether a portrait screen of this ratio is logged.
    virtual bool Logs(float ratio) const = 0;

  private:
    void Fit();

    platform::Vector2 fittedFor_;
    float factor_ = 1;  // the factor the fitted value carries now
};

}  // namespace vexlo::frontend

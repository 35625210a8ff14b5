// Pulses a sprite's opacity: at every fixed time step it adds spd to the sprite's alpha (colour
// kept) and turns spd round whenever the new alpha is at most 0.3 or above 0.7. A sprite that
// starts inside that band pulses between about 0.3 and 0.7, fading first; one that starts
// outside it (fully opaque, say) only flickers by one step. With stepsPerChange above 1 the pulse
// runs step by step as ever but the sprite shows it only every that many steps: the same pulse at
// a lower rate (each unchanged frame costs the window nothing to show). Depends on platform/
// SpriteRenderer.
#pragma once

#include <optional>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace vexlo::frontend {

class flashRed : public platform::Clonable<flashRed> {
  public:
    static constexpr double kLow = 0.3;
    static constexpr double kHigh = 0.7;

    platform::Handle<platform::SpriteRenderer> sp;  // its own sprite, from the first frame
    float spd = -0.01f;                             // alpha change per fixed step
    int stepsPerChange = 1;                         // fixed steps between changes

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    float alpha_ = 0;             // the pulse, step by step
    std::optional<float> shown_;  // the alpha it last gave the sprite
    int stepsSince_ = 0;
};

}  // namespace vexlo::frontend

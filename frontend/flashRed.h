// Pulses a sprite's opacity: at every fixed time step it adds spd to the sprite's alpha (colour
// kept) and turns spd round whenever the new alpha is at most 0.3 or above 0.7. A sprite that
// starts inside that band pulses between about 0.3 and 0.7, fading first; one that starts
// outside it (fully opaque, say) only flickers by one step. Depends on platform/ SpriteRenderer.
#pragma once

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

  protected:
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace vexlo::frontend

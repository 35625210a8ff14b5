// The sky behind a sliding screen, drawn as if it did not slide: on a full-screen image with a
// repeating texture, it sets the repeat to the shape the game screen's backdrop has (one repeat
// as tall as the screen, 720:1280 across) and shifts the texture by where the image is on
// screen, at the phase the game's drifting backdrop (BackgroundMovement, when one runs) is at.
// The menu, the level selection and its panels then show one sky that keeps its shape on any
// window and joins without a seam wherever the screens are in their slides. Recomputed every
// frame after the slides have moved. Depends on platform/ UI and BackgroundMovement.
#pragma once

#include <memory>

#include "platform/math/Vector2.h"
#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace vexlo::frontend {

class BackgroundMovement;

class ScreenBackdrop : public platform::Clonable<ScreenBackdrop> {
  public:
    static constexpr platform::Vector2 kTileShape{720, 1280};  // the backdrop art's

    // The texture offset (in repeats) that shows the sky at `phase` for an image whose
    // bottom-left corner is at `corner` on a screen `screenHeight` pixels high.
    static platform::Vector2 OffsetFor(platform::Vector2 corner, float screenHeight,
                                       platform::Vector2 phase);

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    platform::Vector2 Phase();

    static constexpr int kSearchFrames = 15;

    std::shared_ptr<platform::Material> material_;
    platform::Handle<BackgroundMovement> drift_;
    int nextSearch_ = 0;
};

}  // namespace vexlo::frontend

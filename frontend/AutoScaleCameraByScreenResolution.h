// Keeps the designed width of a portrait layout in view: the layouts are drawn for screens whose
// width is 0.625 of their height, so on a narrower portrait screen the camera's orthographic
// size grows by 0.625 / ratio when the component is created. Wider portrait and landscape
// screens are left alone. When the window changes shape later the factor is redone for the new
// shape (a size set meanwhile by others is kept: only the old factor is taken out).
// Depends on platform/ Camera and the engine's screen size.
#pragma once

#include "frontend/ScreenFit.h"
#include "platform/render/Camera.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace vexlo::frontend {

class AutoScaleCameraByScreenResolution
    : public platform::Clonable<AutoScaleCameraByScreenResolution> {
  public:
    static constexpr float DEFAULT_RATIO = ScreenFit::DEFAULT_RATIO;

    platform::Handle<platform::Camera> mainCamera;

    // The factor for a screen: 0.625 / ratio on portrait screens up to 0.625 wide, else 1.
    static float FactorFor(platform::Vector2 screen);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Fit();

    platform::Vector2 fittedFor_;
    float factor_ = 1;  // the factor the camera carries now
};

}  // namespace vexlo::frontend

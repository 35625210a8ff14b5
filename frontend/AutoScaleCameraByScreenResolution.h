// Keeps the designed width of a portrait layout in view: the layouts are drawn for screens whose
// width is 0.625 of their height, so on a narrower portrait screen the camera's orthographic
// size grows by 0.625 / ratio when the component is created. Wider portrait and landscape
// screens are left alone. When the window changes shape later the factor is redone for the new
// shape (ScreenFitter). Depends on platform/ Camera and the engine's screen size.
#pragma once

#include "frontend/ScreenFitter.h"
#include "platform/render/Camera.h"
#include "platform/scene/Handle.h"

namespace vexlo::frontend {

class AutoScaleCameraByScreenResolution
    : public platform::Clonable<AutoScaleCameraByScreenResolution, ScreenFitter> {
  public:
    static constexpr float DEFAULT_RATIO = ScreenFit::DEFAULT_RATIO;

    platform::Handle<platform::Camera> mainCamera;

    // 0.625 / ratio on portrait screens up to 0.625 wide, else 1.
    static float FactorFor(platform::Vector2 screen);

  protected:
    float Factor(platform::Vector2 screen) const override { return FactorFor(screen); }
    bool Scale(float change) override;
    bool Logs(float ratio) const override { return ratio <= DEFAULT_RATIO; }
};

}  // namespace vexlo::frontend

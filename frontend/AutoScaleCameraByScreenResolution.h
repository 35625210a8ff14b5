// Keeps the designed width of a portrait layout in view: the layouts are drawn for screens whose
// width is 0.625 of their height, so on a narrower portrait screen the camera's orthographic
// size grows once, when the component is created. Wider portrait and landscape screens are left
// alone. Depends on platform/ Camera and the engine's screen size.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/render/Camera.h"
#include "platform/scene/Handle.h"

namespace vexlo::frontend {

class AutoScaleCameraByScreenResolution
    : public platform::Clonable<AutoScaleCameraByScreenResolution> {
  public:
    static constexpr float DEFAULT_RATIO = 0.625f;

    platform::Handle<platform::Camera> mainCamera;

  protected:
    void Awake() override;
};

}  // namespace vexlo::frontend

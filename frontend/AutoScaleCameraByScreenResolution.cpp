// Growing the camera for portrait screens narrower than the designed 10:16.
#include "frontend/AutoScaleCameraByScreenResolution.h"

namespace vexlo::frontend {

float AutoScaleCameraByScreenResolution::FactorFor(platform::Vector2 screen) {
    const auto ratio = ScreenFit::PortraitRatio(screen);
    return ratio && *ratio <= DEFAULT_RATIO ? DEFAULT_RATIO / *ratio : 1.0f;
}

bool AutoScaleCameraByScreenResolution::Scale(float change) {
    platform::Camera* camera = mainCamera.get();
    if (!camera) return false;
    camera->orthographicSize *= change;
    return true;
}

}  // namespace vexlo::frontend

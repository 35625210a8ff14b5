// Growing the camera for portrait screens narrower than the designed 10:16.
#include "frontend/AutoScaleCameraByScreenResolution.h"

#include <string>

#include "platform/os/Log.h"
#include "platform/runtime/Engine.h"

namespace vexlo::frontend {

float AutoScaleCameraByScreenResolution::FactorFor(platform::Vector2 screen) {
    const auto ratio = ScreenFit::PortraitRatio(screen);
    return ratio && *ratio <= DEFAULT_RATIO ? DEFAULT_RATIO / *ratio : 1.0f;
}

void AutoScaleCameraByScreenResolution::Awake() {
    Fit();
}

void AutoScaleCameraByScreenResolution::Update() {
    if (engine().screenSize() != fittedFor_) Fit();
}

void AutoScaleCameraByScreenResolution::Fit() {
    const platform::Vector2 screen = engine().screenSize();
    platform::Camera* camera = mainCamera.get();
    if (!camera) return;
    fittedFor_ = screen;
    const float factor = FactorFor(screen);
    camera->orthographicSize *= factor / factor_;
    factor_ = factor;
    const auto ratio = ScreenFit::PortraitRatio(screen);
    if (ratio && *ratio <= DEFAULT_RATIO) {
        platform::Log::Debug("XXXXXXXX Ratio = " + std::to_string(*ratio));
    }
}

}  // namespace vexlo::frontend

// Scaling an object by the screen's ratio against the designed 10:16.
#include "frontend/AutoScaleObjectByScreenResolution.h"

#include <string>

#include "platform/os/Log.h"
#include "platform/runtime/Engine.h"

namespace vexlo::frontend {

float AutoScaleObjectByScreenResolution::FactorFor(platform::Vector2 screen) {
    const auto ratio = ScreenFit::PortraitRatio(screen);
    return ratio ? *ratio / DEFAULT_RATIO : 1.0f;
}

void AutoScaleObjectByScreenResolution::Awake() {
    Fit();
}

void AutoScaleObjectByScreenResolution::Update() {
    if (engine().screenSize() != fittedFor_) Fit();
}

void AutoScaleObjectByScreenResolution::Fit() {
    const platform::Vector2 screen = engine().screenSize();
    fittedFor_ = screen;
    const float factor = FactorFor(screen);
    transform().localScale = transform().localScale * (factor / factor_);
    factor_ = factor;
    if (const auto ratio = ScreenFit::PortraitRatio(screen)) {
        platform::Log::Debug("XXXXXXXX Ratio = " + std::to_string(*ratio));
    }
}

}  // namespace vexlo::frontend

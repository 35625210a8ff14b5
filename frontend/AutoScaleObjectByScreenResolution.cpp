// Scaling an object by the screen's ratio against the designed 10:16.
#include "frontend/AutoScaleObjectByScreenResolution.h"

namespace vexlo::frontend {

float AutoScaleObjectByScreenResolution::FactorFor(platform::Vector2 screen) {
    const auto ratio = ScreenFit::PortraitRatio(screen);
    return ratio ? *ratio / DEFAULT_RATIO : 1.0f;
}

}  // namespace vexlo::frontend

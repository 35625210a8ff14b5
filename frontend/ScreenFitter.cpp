// Fitting once, then again on every change of the window's shape.
#include "frontend/ScreenFitter.h"

#include <string>

#include "platform/os/Log.h"
#include "platform/runtime/Engine.h"

namespace vexlo::frontend {

void ScreenFitter::Update() {
    if (engine().screenSize() != fittedFor_) Fit();
}

void ScreenFitter::Fit() {
    const platform::Vector2 screen = engine().screenSize();
    const float factor = Factor(screen);
    if (!Scale(factor / factor_)) return;
    fittedFor_ = screen;
    factor_ = factor;
    if (const auto ratio = ScreenFit::PortraitRatio(screen); ratio && Logs(*ratio)) {
        platform::Log::Debug("XXXXXXXX Ratio = " + std::to_string(*ratio));
    }
}

}  // namespace vexlo::frontend

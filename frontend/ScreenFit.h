// The screen shape the layouts are fitted to: they are drawn for a portrait screen whose width is
// 0.625 of its height (10:16), and the two fitting components scale by the screen's width /
// height ratio against it. Pure arithmetic; no engine.
#pragma once

#include <optional>

#include "platform/math/Vector2.h"

namespace vexlo::frontend {

struct ScreenFit {
    static constexpr float DEFAULT_RATIO = 0.625f;

    // Width / height of a portrait screen; none for landscape, square or empty screens.
    static std::optional<float> PortraitRatio(platform::Vector2 screen) {
        if (screen.x >= screen.y || screen.x <= 0 || screen.y <= 0) return std::nullopt;
        return screen.x / screen.y;
    }
};

}  // namespace vexlo::frontend

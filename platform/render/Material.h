// What a UI picture is drawn with beyond its sprite: the offset and the repeat of a wrapped
// texture. Images share it by pointer, so a component can keep the material it took from an
// image and move it every frame. Plain data.
#pragma once

#include "platform/math/Vector2.h"

namespace vexlo::platform {

struct Material {
    Vector2 mainTextureOffset{0, 0};  // in repeats; only the fraction matters
    Vector2 mainTextureScale{1, 1};   // repeats across and up the picture's rectangle
};

}  // namespace vexlo::platform

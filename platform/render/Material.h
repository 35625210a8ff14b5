// What a UI picture is drawn with beyond its sprite: the offset and the repeat of a wrapped
// texture. Images share it by pointer, so a component can keep the material it took from an
// image and move it every frame. Plain data.
#pragma once

#include "platform/math/Vector2.h"

namespace vexlo::platform {

struct Material {
    Vector2 mainTextureOffset{0, 0};  // in repeats; only the fraction matters
    Vector2 mainTextureScale{1, 1};   // repeats across and up the picture's rectangle
    // When both are above 0: the size of one repeat in the rectangle's own units, so the
    // repeats follow the rectangle and keep their shape on any screen (mainTextureScale is
    // then not used).
    Vector2 tileSize{0, 0};

    // The repeats over a rectangle of this size.
    Vector2 RepeatsOver(Vector2 rectSize) const {
        if (tileSize.x > 0 && tileSize.y > 0) {
            return {rectSize.x / tileSize.x, rectSize.y / tileSize.y};
        }
        return mainTextureScale;
    }
};

}  // namespace vexlo::platform

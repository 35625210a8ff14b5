// A picture to draw: the name of an SVG file in assets/art/ (without ".svg"), its size in layout
// pixels (from the SVG's viewBox), a pivot and pixels per world unit. A value: copying is cheap,
// the pixels live in the backend's cache. Sprites come from SpriteLibrary; a sprite whose art is
// missing keeps a default size and draws as a placeholder. No SDL.
#pragma once

#include <string>

#include "platform/math/Vector2.h"

namespace vexlo::platform {

struct Sprite {
    static constexpr float kPixelsPerUnit = 100;
    static constexpr Vector2 kCenter{0.5f, 0.5f};
    static constexpr Vector2 kTopLeft{0, 1};
    static constexpr Vector2 kBottomLeft{0, 0};

    std::string name;             // "block_main" draws assets/art/block_main.svg
    Vector2 pixelSize{100, 100};  // the sprite's texture size ("rect") in layout pixels
    Vector2 pivot = kCenter;      // 0..1 from the bottom-left corner, y up
    float pixelsPerUnit = kPixelsPerUnit;
    bool missing = false;  // no art: drawn as a placeholder

    bool valid() const { return !name.empty(); }
    // Size in local units before any scale.
    Vector2 unitSize() const { return pixelSize / pixelsPerUnit; }
    // Local-space corner of the sprite: (0, 0) bottom-left, (1, 1) top-right of the picture.
    Vector2 LocalPoint(Vector2 fraction) const {
        return {(fraction.x - pivot.x) * unitSize().x, (fraction.y - pivot.y) * unitSize().y};
    }
    Sprite WithPivot(Vector2 p) const {
        Sprite s = *this;
        s.pivot = p;
        return s;
    }
    bool operator==(const Sprite&) const = default;
};

}  // namespace vexlo::platform

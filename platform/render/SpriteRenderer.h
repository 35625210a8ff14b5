// Draws one sprite on its object's transform: the picture's rectangle (pixel size over pixels
// per unit, placed by the pivot) goes through the object's full matrix, so any rotation
// (including about x or y, which mirrors) and non-uniform scale draw as the 4 transformed
// corners. Tint multiplies the picture; flips mirror it in place; tiles repeat it over its
// rectangle. Depends on Renderer, Sprite.
#pragma once

#include <array>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace vexlo::platform {

class SpriteRenderer : public Clonable<SpriteRenderer, Renderer> {
  public:
    Sprite sprite;  // none (empty name) draws nothing
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    // The picture repeated tiles.x by tiles.y times over its rectangle, like a wrapped texture
    // (a grid of any size drawn from one cell's art). Tiled while the rectangle stands upright
    // on screen; turned or mirrored it draws once, stretched. Flips apply to untiled drawing.
    Vector2 tiles{1, 1};

    // The sprite's texture size in layout pixels (what the game divides by for scales).
    Vector2 spritePixelSize() const { return sprite.pixelSize; }
    // The picture's corners in world space: top-left, top-right, bottom-right, bottom-left.
    std::array<Vector3, 4> WorldCorners() const;
    // Box around the picture in local units (z size 0); empty without a sprite.
    Bounds localBounds() const;
    // Axis-aligned box around the drawn picture in world space; centre only without a sprite.
    Bounds bounds() const;

    void Render(Graphics& graphics, const Camera* camera) const override;
};

}  // namespace vexlo::platform

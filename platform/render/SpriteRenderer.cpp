// Sprite corners through the transform, then through the camera.
#include "platform/render/SpriteRenderer.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace vexlo::platform {

namespace {

// Places a sprite's corners in the world, on screen and in bounding boxes. WorldCorners feeds both
// bounds and Render, and its order must match the one Quad expects, because Render copies corners
// index by index.
constexpr Vector2 kCornerFractions[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

}  // namespace

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
    const Matrix4x4 m = transform().localToWorldMatrix();
    std::array<Vector3, 4> out;
    for (int i = 0; i < 4; ++i)
        out[i] = m.MultiplyPoint(Vector3(sprite.LocalPoint(kCornerFractions[i])));
    return out;
}

Bounds SpriteRenderer::localBounds() const {
    if (!sprite.valid()) return {};
    // The pivot shifts the centre: a 1 by 1 unit sprite with a bottom-left pivot is centred at
    // (0.5, 0.5).
    const Vector2 lo = sprite.LocalPoint({0, 0});
    const Vector2 hi = sprite.LocalPoint({1, 1});
    return {Vector3((lo + hi) * 0.5f), Vector3(hi - lo)};
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite.valid()) return {transform().position(), {}};
    const auto corners = WorldCorners();
    return Bounds::Enclosing(corners);
}

void SpriteRenderer::Render(Graphics& graphics, const Camera* camera) const {
    if (!sprite.valid() || !camera || color.a <= 0) return;
    const auto corners = WorldCorners();
    Quad quad;
    for (int i = 0; i < 4; ++i) quad.corners[i] = camera->WorldToScreenPoint(corners[i]).xy();
    if (tiles != Vector2{1, 1}) {
        // Without an upright rectangle, control falls through to the single stretched picture
        // below.
        if (const auto rect = quad.UprightRect()) {
            graphics.DrawSpriteTiled(sprite, *rect, color, {0, 0}, tiles);
            return;
        }
    }
    UvRect uv;
    // Swapping texture coordinates mirrors the picture while its corners stay put.
    if (flipX) std::swap(uv.u0, uv.u1);
    if (flipY) std::swap(uv.v0, uv.v1);
    graphics.DrawSprite(sprite, quad, color, uv);
}

}  // namespace vexlo::platform

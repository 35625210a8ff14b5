// ScreenLocator: UI rectangle first, then collider, then sprite.
#include "app/ScreenLocator.h"

#include <algorithm>
#include <array>

#include "platform/input/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/SpriteRenderer.h"

namespace vexlo::app {

namespace {

using platform::Vector2;
using platform::Vector3;

// Turns an object into an upright screen box by trying sources in a fixed order and taking the
// first that applies. A RectTransform supplies screen corners itself; collider and sprite corners
// are world points that go through the picking camera first. Four corners in any order become
// their smallest enclosing box, so a rotated object gets a box larger than itself.
ScreenBox BoxAround(const std::array<Vector2, 4>& points) {
    ScreenBox b{points[0], points[0]};
    for (const Vector2& p : points) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

const platform::Camera* PickingCamera(const platform::Engine& engine) {
    if (const platform::Camera* cam = platform::Camera::main(engine)) return cam;
    const auto all = platform::Camera::allCameras(engine);
    return all.empty() ? nullptr : all.front();
}

std::array<Vector2, 4> ThroughCamera(const platform::Camera& cam,
                                     const std::array<Vector3, 4>& world) {
    std::array<Vector2, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = cam.WorldToScreenPoint(world[i]).xy();
    return out;
}

// Works in local space and lets the matrix apply position, rotation and scale. With size (2, 1)
// and offset (1, 0), h is (1, 0.5), so the local corners span x 0 to 2 and y -0.5 to 0.5.
std::array<Vector3, 4> ColliderCorners(const platform::BoxCollider2D& box) {
    const platform::Matrix4x4 m = box.transform().localToWorldMatrix();
    const Vector2 h = box.size * 0.5f;
    const Vector2 o = box.offset;
    return {m.MultiplyPoint({o.x - h.x, o.y - h.y, 0}), m.MultiplyPoint({o.x - h.x, o.y + h.y, 0}),
            m.MultiplyPoint({o.x + h.x, o.y + h.y, 0}), m.MultiplyPoint({o.x + h.x, o.y - h.y, 0})};
}

}  // namespace

ScreenLocator::Found ScreenLocator::Locate(platform::Engine& engine,
                                           const platform::GameObject& object) {
    if (const auto* rt = object.GetComponent<platform::RectTransform>()) {
        // A RectTransform without screen corners is no failure: the search goes on to the
        // collider.
        if (auto corners = rt->GetScreenCorners()) return {BoxAround(*corners), {}};
    }
    const platform::Camera* cam = PickingCamera(engine);
    const auto* box = object.GetComponent<platform::BoxCollider2D>();
    // A disabled collider is passed over, so the sprite can still give the box.
    if (box && box->enabled()) {
        // Ends the search here, as the sprite would need the same camera.
        if (!cam) return {std::nullopt, "no camera shows it"};
        return {BoxAround(ThroughCamera(*cam, ColliderCorners(*box))), {}};
    }
    if (const auto* sprite = object.GetComponent<platform::SpriteRenderer>();
        sprite && sprite->sprite.valid()) {
        if (!cam) return {std::nullopt, "no camera shows it"};
        const auto c = sprite->WorldCorners();
        return {BoxAround(ThroughCamera(*cam, {c[0], c[1], c[2], c[3]})), {}};
    }
    return {std::nullopt, "it has no UI rectangle, collider or sprite"};
}

}  // namespace vexlo::app

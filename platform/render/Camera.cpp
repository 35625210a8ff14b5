// Orthographic camera conversions.
#include "platform/render/Camera.h"

#include <algorithm>
#include <optional>

#include "platform/input/Physics2D.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneManager.h"

namespace vexlo::platform {

namespace {

// Cameras are tried in the order of allCameras and the first one with a hit wins, so a collider
// seen by a higher-depth camera beats a nearer one seen only by a lower camera.
std::optional<PointerDispatcher::Hit> PickColliders(const Engine& engine, Vector2 screen) {
    for (Camera* cam : Camera::allCameras(engine)) {
        const Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
        if (auto hit = Physics2D::GetRayIntersection(engine.scenes, ray, cam->farClipPlane)) {
            // This depth is measured along the view from the camera's position, not from the near
            // plane where the ray starts.
            const float depth = cam->WorldToViewportPoint(hit.point).z;
            return PointerDispatcher::Hit{hit.gameObject(), hit.point, cam, depth};
        }
    }
    return std::nullopt;
}

}  // namespace

void Camera::Awake() {
    const Engine& e = engine();
    PointerDispatcher& pointer = engine().pointer;
    // The pick captures the engine, not this camera, and looks up the enabled cameras on each
    // call, so it keeps working after this camera is gone.
    pointer.SetRaycaster(kColliderPick, 0,
                         [&e](Vector2 screen) { return PickColliders(e, screen); });
    pointer.SetScreenToWorld([](const Camera& camera, const Vector3& screen) {
        return camera.ScreenToWorldPoint(screen);
    });
}

Vector2 Camera::pixelSize() const {
    return engine().screenSize();
}

float Camera::aspect() const {
    const Vector2 s = pixelSize();
    return (s.x > 0 && s.y > 0) ? s.x / s.y : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = transform();
    // The inverse rotation brings the offset into the camera's own axes. With orthographicSize 5
    // and aspect 2 the half extents are 10 and 5, so local (5, -5) maps to viewport (0.75, 0).
    const Vector3 local = t.rotation().Inverse() * (world - t.position());
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    // aspect() is above 0 here, so a zero size is the one case that would divide by zero; every
    // point then falls on the centre.
    if (halfH == 0) return {0.5f, 0.5f, local.z};
    return {local.x / (2 * halfW) + 0.5f, local.y / (2 * halfH) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform& t = transform();
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    // Undoes WorldToViewportPoint: with the same half extents, viewport x 0.75 gives 0.25 * 2 * 10
    // = 5.
    const Vector3 local{(viewport.x - 0.5f) * 2 * halfW, (viewport.y - 0.5f) * 2 * halfH,
                        viewport.z};
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Vector2 s = pixelSize();
    // An axis whose size is not known yet yields 0, the left or bottom edge, instead of dividing
    // by zero.
    return {s.x > 0 ? screen.x / s.x : 0, s.y > 0 ? screen.y / s.y : 0, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Vector2 s = pixelSize();
    return {viewport.x * s.x, viewport.y * s.y, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // The point's own z is ignored; the ray starts on the near plane whatever the caller passes.
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays are parallel, so the direction is the same for every viewport point.
    return {origin, transform().rotation() * Vector3{0, 0, 1}};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

std::vector<Camera*> Camera::allCameras(const Engine& engine) {
    std::vector<Camera*> cams;
    for (Camera* c : Enabled(engine)) {
        // Cameras marked as doomed can still be in the enabled range, so both this method and
        // main() filter them out.
        if (!Lifecycle::IsDoomed(*c)) cams.push_back(c);
    }
    // The sort must be stable to keep cameras of equal depth in the registry's order.
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
    return cams;
}

// Depth plays no part here: the first match in the registry's order is returned, even if another
// tagged camera has a higher depth.
Camera* Camera::main(const Engine& engine) {
    for (Camera* c : Enabled(engine)) {
        if (!Lifecycle::IsDoomed(*c) && c->CompareTag(kMainCameraTag)) return c;
    }
    return nullptr;
}

EnabledRegistry::Range<Camera> Camera::Enabled(const Engine& engine) {
    // The registry is the engine's own bookkeeping: reading it changes nothing a caller sees.
    return const_cast<Engine&>(engine).lifecycle().enabled().Of<Camera>();
}

}  // namespace vexlo::platform

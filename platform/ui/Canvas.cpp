// Canvas: screen fitting, camera placement and screen conversions.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace vexlo::platform {

// Fits a root canvas to the screen or to a camera's view, and converts points between screen and
// world for its whole tree. Nested canvases defer to the root for mode, camera and scale, found
// through a parent chain that is rebuilt when the hierarchy version changes. Layout runs on Awake,
// on LateUpdate and on request, and places the canvas again only when the recorded state differs
// from the present one. A copy takes the settings but not the chain, found camera or layout
// record, since the chain holds pointers to the source canvas and its parents.
Canvas::Canvas(const Canvas& other)
    : Clonable(other),
      renderMode(other.renderMode),
      referenceResolution(other.referenceResolution),
      screenMatchMode(other.screenMatchMode),
      matchWidthOrHeight(other.matchWidthOrHeight),
      worldCamera(other.worldCamera),
      planeDistance(other.planeDistance),
      sortingLayerName(other.sortingLayerName),
      sortingOrder(other.sortingOrder),
      overrideSorting(other.overrideSorting) {}

const Canvas::Chain& Canvas::chain() const {
    const std::uint64_t now = GameObject::HierarchyVersion();
    if (chain_.version == now) return chain_;
    // The list starts over with this canvas and then grows upwards, nearest first, so back() is
    // the root and a size of 1 means there is no canvas above.
    chain_.line.assign(1, const_cast<Canvas*>(this));
    for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
        if (auto* above = o->GetComponent<Canvas>()) chain_.line.push_back(above);
    }
    chain_.version = now;
    return chain_;
}

bool Canvas::isRootCanvas() const {
    return chain().line.size() == 1;
}

Canvas& Canvas::rootCanvas() {
    return *chain().line.back();
}

const Canvas& Canvas::rootCanvas() const {
    return const_cast<Canvas*>(this)->rootCanvas();
}

RenderMode Canvas::EffectiveMode() const {
    const Canvas& root = rootCanvas();
    // The fallback is decided at each call, so a canvas drawn as an overlay returns to camera mode
    // once a camera can be found.
    if (root.renderMode == RenderMode::ScreenSpaceCamera && !root.EventCamera()) {
        return RenderMode::ScreenSpaceOverlay;
    }
    return root.renderMode;
}

Camera* Canvas::EventCamera() const {
    const Canvas& root = rootCanvas();
    if (root.renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* cam = root.worldCamera.get()) return cam;
    const int frame = engine().time.frameCount;
    // The frame number limits how long a found camera is reused, so a change of main camera is
    // picked up on the next frame. An explicit worldCamera is checked first and is never cached.
    if (Camera* cam = root.foundCamera_.get(); cam && root.foundFrame_ == frame) return cam;
    Camera* cam = Camera::main(engine());
    if (!cam) {
        const auto all = Camera::allCameras(engine());
        cam = all.empty() ? nullptr : all.front();
    }
    root.foundCamera_ = cam;
    root.foundFrame_ = frame;
    return cam;
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    if (root.renderMode == RenderMode::WorldSpace) return 1;
    const Vector2 screen = engine().screenSize();
    const Vector2 ref = root.referenceResolution;
    // A missing screen or reference size gives 1, which keeps the ratios and logarithms below
    // finite and lets PlaceForScreen divide by the factor.
    if (screen.x <= 0 || screen.y <= 0 || ref.x <= 0 || ref.y <= 0) return 1;
    if (root.screenMatchMode == ScreenMatchMode::Expand)
        return std::min(screen.x / ref.x, screen.y / ref.y);
    const float m = std::clamp(root.matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / ref.x);
    const float logH = std::log2(screen.y / ref.y);
    // Blending logarithms makes doubling on one axis cancel halving on the other. A 1440 x 640
    // screen against 720 x 1280 has logs 1 and -1, so m = 0.5 gives a factor of 1, where a plain
    // average of 2 and 0.5 would give 1.25. Expand would take 0.5.
    return std::exp2(logW + (logH - logW) * m);
}

const Canvas& Canvas::SortingCanvas() const {
    const std::vector<Canvas*>& line = chain().line;
    for (const Canvas* c : line) {
        // The nearest canvas that overrides sorting wins; the root ends the search whether or not
        // its flag is set.
        if (c->overrideSorting || c == line.back()) return *c;
    }
    return *this;
}

Vector3 Canvas::WorldToScreen3(const Vector3& world) const {
    if (EffectiveMode() == RenderMode::ScreenSpaceOverlay) return world;
    const Camera* cam = EventCamera();
    return cam ? cam->WorldToScreenPoint(world) : world;
}

std::optional<Vector3> Canvas::ScreenToWorld(Vector2 screen, const Vector3& planePoint,
                                             const Vector3& planeNormal) const {
    // In an overlay the world is the screen, so the view runs straight along z from one unit in
    // front of the z = 0 plane; for that plane t comes out as 1.
    Ray ray{{screen.x, screen.y, -1}, {0, 0, 1}};
    if (EffectiveMode() != RenderMode::ScreenSpaceOverlay) {
        if (const Camera* cam = EventCamera()) ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    }
    const auto dot = [](const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    };
    const float along = dot(ray.direction, planeNormal);
    if (std::abs(along) < 1e-6f) return std::nullopt;
    // t may be negative, so a plane behind the ray's origin still gives a point.
    const float t = dot(planePoint - ray.origin, planeNormal) / along;
    return ray.GetPoint(t);
}

// Collects both the inputs of a layout and the values it writes. Reading the written values back
// means that a canvas moved, resized or scaled by other code no longer matches and is placed
// again. The stamps stand in for comparing the camera's and the parent's full transforms.
Canvas::Layout Canvas::StateNow(const Camera* camera) const {
    const RectTransform* rt = GetComponent<RectTransform>();
    const Transform& t = transform();
    const Transform* parent = t.parent();
    Layout l;
    l.screen = engine().screenSize();
    l.factor = scaleFactor();
    l.mode = EffectiveMode();
    l.camera = camera;
    l.cameraStamp = camera ? camera->transform().worldStamp() : 0;
    l.cameraSize = camera ? camera->orthographicSize : 0;
    l.planeDistance = planeDistance;
    l.parentStamp = parent ? parent->worldStamp() : 0;
    l.sizeDelta = rt ? rt->sizeDelta : Vector2{};
    l.position = t.localPosition;
    l.rotation = t.localRotation;
    l.scale = t.localScale;
    l.made = rt && rt->anchorMin == Vector2{0.5f, 0.5f} && rt->anchorMax == Vector2{0.5f, 0.5f} &&
             rt->pivot == Vector2{0.5f, 0.5f};
    return l;
}

bool Canvas::Same(const Layout& a, const Layout& b) {
    // A default Layout has made false, so the first comparison fails and the canvas is placed.
    // Anchors or a pivot moved off centre fail it as well.
    return a.made && b.made && a.screen == b.screen && a.factor == b.factor && a.mode == b.mode &&
           a.camera == b.camera && a.cameraStamp == b.cameraStamp && a.cameraSize == b.cameraSize &&
           a.planeDistance == b.planeDistance && a.parentStamp == b.parentStamp &&
           a.sizeDelta == b.sizeDelta && a.position.Exactly(b.position) &&
           a.rotation.Exactly(b.rotation) && a.scale.Exactly(b.scale);
}

void Canvas::ApplyScreenLayout() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    const Camera* cam = EventCamera();
    if (Same(layout_, StateNow(cam))) return;  // as it was left, for the same screen and view
    PlaceForScreen(cam);
    // The state is taken again after placing, because the record must hold the values just
    // written; the one compared above would differ on the next call.
    layout_ = StateNow(cam);
}

void Canvas::PlaceForScreen(const Camera* cam) {
    RectTransform& rt = RectTransform::Of(gameObject());
    const Vector2 screen = engine().screenSize();
    const float factor = scaleFactor();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
    // Size is in canvas units: a 1080 x 2400 screen at factor 1.5 gives 720 x 1600, and the scale
    // set below brings it back to full screen size.
    rt.sizeDelta = screen / factor;
    Transform& t = transform();
    if (EffectiveMode() == RenderMode::ScreenSpaceOverlay || !cam) {
        t.SetRotation(Quaternion::Identity());
        // With a centred pivot, placing the middle at half the screen puts the bottom-left corner
        // at the world origin, so world coordinates equal pixels.
        t.SetPosition({screen.x / 2, screen.y / 2, 0});
        t.localScale = {factor, factor, 1};
        return;
    }
    const Transform& ct = cam->transform();
    const Quaternion rotation = ct.rotation();
    t.SetRotation(rotation);
    t.SetPosition(ct.position() + rotation * Vector3{0, 0, planeDistance});
    // World units per screen pixel, times pixels per canvas unit.
    const float worldPerPixel = screen.y > 0 ? 2 * cam->orthographicSize / screen.y : 0.01f;
    // orthographicSize is half the view's height: size 5 on a screen 1280 pixels high gives 10 /
    // 1280 = 0.0078125 units per pixel, and a factor of 2 makes s 0.015625.
    const float s = worldPerPixel * factor;
    t.localScale = {s, s, s};
}

void Canvas::Awake() {
    // These two calls come before the layout and run for each canvas, since ApplyScreenLayout
    // returns at once for nested and world-space ones.
    RectTransform::Of(gameObject());
    EventSystem::Ensure(engine());
    ApplyScreenLayout();
}

}  // namespace vexlo::platform

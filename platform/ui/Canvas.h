// The root of a UI tree. Screen-space overlay: the canvas fills the screen and is drawn after
// every camera, in screen pixels (its world space is the screen). Screen-space camera: the
// canvas fills the view of a camera (worldCamera, else the main camera) at planeDistance in
// front of it and is drawn through that camera with the sprites, in world units. World space:
// the scene places and sizes the canvas; it is drawn through every camera. Both screen-space
// modes scale a reference resolution (720 x 1280) to the screen by width, height or a blend of
// the two (matchWidthOrHeight, logarithmic), so layout is written in reference pixels. A
// screen-space canvas should sit under unscaled parents. Depends on RectTransform, Camera.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace vexlo::platform {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
// MatchWidthOrHeight blends the two axes' factors; Expand takes the smaller one, so the whole
// reference rectangle stays on every screen shape and the spare axis gains room.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class Canvas final : public Clonable<Canvas> {
  public:
    Canvas() = default;
    Canvas(const Canvas& other);

    static constexpr Vector2 kReferenceResolution{720, 1280};

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Vector2 referenceResolution = kReferenceResolution;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0: scale by width, 1: by height
    // Camera mode: the camera it fills; world space: the camera that picks. When none is set,
    // the main camera (else the deepest one) is searched for once a frame.
    Handle<Camera> worldCamera;
    float planeDistance = 10;  // camera mode: world units in front of the camera
    // Sorting of its graphics; a nested canvas uses its own only with overrideSorting.
    std::string sortingLayerName = SortingLayers::kDefault;
    int sortingOrder = 0;
    bool overrideSorting = false;

    // Not under another canvas.
    bool isRootCanvas() const;
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    // The mode the root canvas draws in (camera mode without any camera draws as overlay).
    RenderMode EffectiveMode() const;
    // Screen pixels per canvas unit in the screen-space modes; 1 in world space.
    float scaleFactor() const;
    // The camera that draws and picks this canvas; nullptr for overlays.
    Camera* EventCamera() const;
    // The canvas that gives this canvas's graphics their sorting.
    const Canvas& SortingCanvas() const;

    // A world point of this canvas's tree on screen (pixels, origin bottom-left).
    Vector3 WorldToScreen3(const Vector3& world) const;
    Vector2 WorldToScreen(const Vector3& world) const { return WorldToScreen3(world).xy(); }
    // Where the view under a screen point meets the plane through planePoint with that
    // normal; none when the view runs parallel to it.
    std::optional<Vector3> ScreenToWorld(Vector2 screen, const Vector3& planePoint,
                                         const Vector3& planeNormal) const;

    // Root screen-space canvases: place, scale and size the canvas for the current screen.
    // Run on demand by the canvas's RectTransform; does nothing in world space.
    void ApplyScreenLayout();

  protected:
    void Awake() override;
    void LateUpdate() override { ApplyScreenLayout(); }

  private:
    // The canvases above, looked up again after the hierarchy changed.
    struct Chain {
        std::uint64_t version = 0;
        std::vector<Canvas*> line;  // this canvas, then the ones above it; the last is the root
    };
    const Chain& chain() const;

    // The camera found without worldCamera, kept for the rest of its frame (each graphic asks
    // several times a frame).
    mutable Handle<Camera> foundCamera_;
    mutable int foundFrame_ = -1;
    mutable Chain chain_;

    // What the last screen layout was made from and what it wrote, so a layout asked for again
    // (every rectangle below asks) with nothing changed costs a comparison.
    struct Layout {
        Vector2 screen;
        float factor = 0;
        RenderMode mode = RenderMode::ScreenSpaceOverlay;
        const Camera* camera = nullptr;
        std::uint64_t cameraStamp = 0;
        float cameraSize = 0;
        float planeDistance = 0;
        std::uint64_t parentStamp = 0;
        Vector2 sizeDelta;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        bool made = false;
    };
    Layout StateNow(const Camera* camera) const;
    void PlaceForScreen(const Camera* camera);
    static bool Same(const Layout& a, const Layout& b);
    Layout layout_;
};

}  // namespace vexlo::platform

// UI picking for the engine's PointerDispatcher: a raycaster of priority 100 (above the 2D
// collider pick, so UI covers world sprites) that finds the topmost raycast-target graphic under
// a screen point and hands the press to the nearest active selectable at or above it (a
// button's label passes its press to the button), else to the graphic's own object. Topmost
// follows the drawing order: overlay canvases above camera and world ones; then sorting layer,
// sorting order, nearness to the camera, and hierarchy order (later on top). Graphics under a
// canvas group that does not block raycasts are skipped. One per engine, made on demand by the
// first canvas as "EventSystem" in the persistent scene, with the keyboard's FocusNavigator
// beside it. Depends on PointerDispatcher, Graphic.
#pragma once

#include <optional>
#include <vector>

#include "platform/input/PointerDispatcher.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Behaviour.h"

namespace vexlo::platform {

class Camera;
class Graphic;

class EventSystem final : public Clonable<EventSystem> {
  public:
    static constexpr int kRaycastPriority = 100;
    static constexpr const char* kRaycasterName = "ui";
    static constexpr const char* kObjectName = "EventSystem";

    // Keep equal to the renderer's layers, so picking agrees with what is drawn on top.
    SortingLayers layers;

    struct RaycastResult {
        Graphic* graphic = nullptr;
        GameObject* target = nullptr;  // what receives the pointer handlers
        Vector3 worldPoint;
        Camera* camera = nullptr;  // none for overlays
        float distance = 0;        // in front of the camera
    };

    // The engine's event system, made when there is none.
    static EventSystem& Ensure(Engine& engine);
    // Every raycast target under the point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    std::optional<PointerDispatcher::Hit> Raycast(Vector2 screen) const;
    // The object a press on hit reaches.
    static GameObject& HandlerFor(GameObject& hit);

  protected:
    void Awake() override;
};

}  // namespace vexlo::platform

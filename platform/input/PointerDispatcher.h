// Turns the primary pointer of the Input snapshot into pointer handler calls on the picked
// object's enabled Behaviours: enter/exit as the object under the pointer changes, down on the
// object pressed, drag on it every later frame while held, up on it at release, and click when
// the release is over the same object. Picks go through raycasters by priority (highest first);
// the 2D collider pick through every enabled camera, highest depth first, has priority 0, so a
// UI layer can add its own above it. One press is tracked at a time; events are replayed in
// arrival order, so a press and release inside one frame still click.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/scene/Handle.h"
#include "platform/input/PointerEventData.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace vexlo::platform {

class Behaviour;
class Camera;
class Engine;
class GameObject;

class PointerDispatcher {
  public:
    struct Hit {
        Handle<GameObject> object;
        Vector3 worldPoint;
        Handle<Camera> camera;  // none for screen-space raycasters
        float depth = 0;        // distance in front of the camera
    };
    using Raycaster = std::function<std::optional<Hit>(Vector2 screen)>;

    explicit PointerDispatcher(Engine& engine);
    PointerDispatcher(const PointerDispatcher&) = delete;
    PointerDispatcher& operator=(const PointerDispatcher&) = delete;

    void AddRaycaster(int priority, Raycaster raycaster);
    std::optional<Hit> Pick(Vector2 screen) const;
    // Once per frame, after Input::BeginFrame.
    void Dispatch();

    GameObject* hovered() const { return hovered_.get(); }
    GameObject* pressed() const { return pressed_.get(); }

  private:
    using Handler = void (Behaviour::*)(const PointerEventData&);

    std::optional<Hit> PickColliders(Vector2 screen) const;
    void Press(int pointerId, Vector2 at);
    void Release(Vector2 at);
    void UpdateHover(Vector2 at);
    PointerEventData Data(Vector2 at, const std::optional<Hit>& hit) const;
    static void Send(GameObject* target, Handler handler, const PointerEventData& data);

    Engine& engine_;
    std::vector<std::pair<int, Raycaster>> raycasters_;
    Handle<GameObject> hovered_;
    Handle<GameObject> pressed_;
    int pressedPointer_ = -1;
    Vector2 pressPosition_;
    Vector3 pressWorld_;
    Handle<Camera> pressCamera_;
    float pressDepth_ = 0;
};

}  // namespace vexlo::platform

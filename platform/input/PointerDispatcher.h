// Turns the primary pointer of the Input snapshot into pointer handler calls on the picked
// object's enabled Behaviours: enter/exit as the object under the pointer changes, down on the
// object pressed, drag on it every later frame while held, up on it at release, and click when
// the release is over the same object. The pointer is picked only in frames with pointer
// events: a pointer that stays still keeps what it was over, even if the scene moves under it.
// Picks go through named raycasters by priority (highest first): cameras give the 2D collider pick
// (priority 0, see Camera), the UI's event system its own above it. Knows nothing of cameras but
// their handles: the screen-to-world mapping of a drag comes from the cameras too. One press is
// tracked at a time; events are replayed in arrival order, so a press and release inside one frame
// still click.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/PointerEventData.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Handle.h"

namespace vexlo::platform {

class Behaviour;
class Camera;
class GameObject;
class Input;

class PointerDispatcher {
  public:
    struct Hit {
        Handle<GameObject> object;
        Vector3 worldPoint;
        Handle<Camera> camera;  // none for screen-space raycasters
        float depth = 0;        // distance in front of the camera
    };
    using Raycaster = std::function<std::optional<Hit>(Vector2 screen)>;
    // A camera's world point under a screen point at a depth in front of it (screen z).
    using ScreenToWorld = std::function<Vector3(const Camera& camera, const Vector3& screen)>;

    explicit PointerDispatcher(const Input& input);
    PointerDispatcher(const PointerDispatcher&) = delete;
    PointerDispatcher& operator=(const PointerDispatcher&) = delete;

    // Adds a raycaster, or replaces the one of that name.
    void SetRaycaster(const std::string& name, int priority, Raycaster raycaster);
    void SetScreenToWorld(ScreenToWorld screenToWorld) {
        screenToWorld_ = std::move(screenToWorld);
    }
    std::optional<Hit> Pick(Vector2 screen) const;
    // Once per frame, after Input::BeginFrame.
    void Dispatch();
    // A key's press of `target` (the focused control, a shortcut's button): down, up and click
    // on its behaviours, as a tap at the screen point `at` sends them, from pointer kKeyPointer.
    static constexpr int kKeyPointer = -1;
    static void Submit(GameObject& target, Vector2 at);

    GameObject* hovered() const { return hovered_.get(); }
    GameObject* pressed() const { return pressed_.get(); }

  private:
    using Handler = void (Behaviour::*)(const PointerEventData&);

    struct Named {
        std::string name;
        int priority = 0;
        Raycaster raycaster;
    };

    void Press(int pointerId, Vector2 at);
    void Release(Vector2 at);
    void UpdateHover(Vector2 at);
    PointerEventData Data(Vector2 at, const std::optional<Hit>& hit) const;
    static void Send(GameObject* target, Handler handler, const PointerEventData& data);

    const Input& input_;
    std::vector<Named> raycasters_;
    ScreenToWorld screenToWorld_;
    Handle<GameObject> hovered_;
    Handle<GameObject> pressed_;
    int pressedPointer_ = -1;
    Vector2 pressPosition_;
    Vector3 pressWorld_;
    Handle<Camera> pressCamera_;
    float pressDepth_ = 0;
};

}  // namespace vexlo::platform

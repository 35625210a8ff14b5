// What a pointer handler of a Behaviour is told: which pointer, where on screen, and where in
// the world the pick hit the receiving object. Value type filled by the PointerDispatcher.
#pragma once

#include "platform/scene/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace vexlo::platform {

class Camera;
class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{};       // screen pixels, origin bottom-left, y up
    Vector2 pressPosition{};  // where the pointer went down
    Vector3 worldPosition{};  // hit point on the receiver's plane (press point for up/drag/exit)
    Handle<GameObject> pointerPress{};  // object the pointer went down on, if any
    Handle<Camera> camera{};            // camera of the pick, none for screen-space pickers
};

}  // namespace vexlo::platform

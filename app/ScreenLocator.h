// Where an object shows on screen, for the scenario runner's taps and swipes: the rectangle of
// its RectTransform through its canvas, else its box collider's or its sprite's corners through
// the camera that picks it (the main camera, else the deepest one). Screen pixels, origin at
// the bottom-left. Depends on platform components only.
#pragma once

#include <optional>
#include <string>

#include "platform/math/Vector2.h"

namespace vexlo::platform {
class Engine;
class GameObject;
}  // namespace vexlo::platform

namespace vexlo::app {

struct ScreenBox {
    platform::Vector2 min;  // bottom-left corner of the box around the object
    platform::Vector2 max;

    platform::Vector2 center() const { return (min + max) * 0.5f; }
    platform::Vector2 size() const { return max - min; }
};

class ScreenLocator {
  public:
    // The box, or why there is none.
    struct Found {
        std::optional<ScreenBox> box;
        std::string why;
    };
    static Found Locate(platform::Engine& engine, const platform::GameObject& object);
};

}  // namespace vexlo::app

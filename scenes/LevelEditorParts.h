// Builders shared by the level editor's two views (scene-internal): the layout numbers in world
// units and canvas units at the 10:16 design size, world-space label canvases, icon buttons and
// the binding of a button to the editor with the click sound first. Depends on platform/.
#pragma once

#include <functional>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace vexlo::platform {
class Button;
class Camera;
class GameObject;
class RectTransform;
class SpriteRenderer;
}  // namespace vexlo::platform

namespace vexlo::scenes::editorparts {

// The design view is 6.25 x 10 world units (camera size 5 on 10:16), 128 canvas units each.
inline constexpr float kCameraSize = 5;
inline constexpr platform::Vector3 kBoardCentre{0, 1.25f, 0};
inline constexpr float kDesignWidth = 800;  // canvas units across a 10:16 screen
inline constexpr float kBarHeight = 120;    // the top bars

// Drawing orders.
inline constexpr int kBackdropOrder = -100;
inline constexpr int kFrameOrder = -3;
inline constexpr int kGridOrder = -2;
inline constexpr int kMarkOrder = -1;  // placement rectangle, exit and hint markers
inline constexpr int kLabelOrder = 5;  // world-space texts
inline constexpr int kUiOrder = 10;

// A child drawing the art, with that pivot and drawing order.
platform::SpriteRenderer& AddWorldSprite(platform::GameObject& parent, const char* name,
                                         const char* art, platform::Vector2 pivot, int order);
// A world-space canvas of the design view's size (100 canvas units a world unit) centred on
// the camera, for texts that must stay beside world objects on every screen shape.
platform::GameObject& AddWorldLabels(platform::GameObject& parent, const char* name,
                                     platform::Camera& camera);
// A screen canvas scaled by the screen's height, as the editor's bars expect.
platform::GameObject& AddScreenCanvas(platform::GameObject& parent, const char* name);
// A bar of the design width anchored at the top (or bottom) of its canvas that keeps to the
// screen's width on portrait screens (AutoScaleObjectByScreenResolution).
platform::RectTransform& AddBar(platform::GameObject& canvas, const char* name, bool top,
                                float height);
platform::Button& AddIconButton(platform::GameObject& parent, const char* name, const char* art,
                                platform::Vector2 anchor, platform::Vector2 at,
                                platform::Vector2 size);
// Runs action on click, after the "click" sound.
void OnClick(platform::Button& button, std::function<void()> action);

}  // namespace vexlo::scenes::editorparts

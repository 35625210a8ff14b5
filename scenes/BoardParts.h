// The board controller as every scene with a playable board builds it: "GameController" with the
// five block sprites (anchored at their top-left corner) and the hint marker, the hint arrow
// "HintArrow" (parked off screen and hidden until a hint shows), the board's top-left marker and
// the camera that picks the blocks.
// Depends on play/ and platform/.
#pragma once

namespace vexlo::platform {
class Camera;
class GameObject;
}  // namespace vexlo::platform

namespace vexlo::play {
class GameController;
}

namespace vexlo::scenes {

// Both under root; the arrow drawn at arrowOrder, above the blocks.
play::GameController& AddGameController(platform::GameObject& root, platform::GameObject& topLeft,
                                        platform::Camera& camera, int arrowOrder);

}  // namespace vexlo::scenes

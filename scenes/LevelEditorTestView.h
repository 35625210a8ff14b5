// The level editor's test view (scene-internal): the root "testScene" with EditorTest, the
// game's board builder "vexlo" on a board of 4.56 units at the editing board's centre (its grid
// repeated from one cell, so every size from 5 to 20 draws, and the exit at the level's own
// row), the GameController with the block sprites, the move counter "lb_moves", the test cube
// "testCube" (TestGame) and its result "lb_testResult". Depends on editor/, play/, platform/.
#pragma once

namespace vexlo::platform {
class Camera;
class GameObject;
class Scene;
}  // namespace vexlo::platform

namespace vexlo::scenes {

platform::GameObject& BuildTestView(platform::Scene& scene, platform::Camera& camera);

}  // namespace vexlo::scenes

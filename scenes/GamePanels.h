// The game scene's two panels, built under the game screen's root: the win panel "panelWin" and
// the pause panel "PausePanel", both inactive until opened, each over a dimmed screen that takes
// every press. Part of the "Game" scene's build (GameScene.cpp). Depends on platform/, flow/.
#pragma once

namespace vexlo::platform {
class GameObject;
}

namespace vexlo::flow {
class MainScript;
}

namespace vexlo::scenes {

// Both panels, wired to the controller.
void BuildGamePanels(platform::GameObject& root, flow::MainScript& main);

}  // namespace vexlo::scenes

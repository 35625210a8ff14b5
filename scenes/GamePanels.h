// The game scene's panels, built under the game screen's root: the win panel "panelWin" and the
// pause panel "PausePanel", both inactive until opened, each over a dimmed screen that takes
// every press, and the hint panel "TipPanel", whose body "bg" waits off the right edge and
// slides in ("lb_notip", "btnYes", "btnNo"). Part of the "Game" scene's build (GameScene.cpp).
// Depends on platform/, flow/.
#pragma once

namespace vexlo::platform {
class Button;
class GameObject;
}  // namespace vexlo::platform

namespace vexlo::flow {
class MainScript;
class TipPanel;
}  // namespace vexlo::flow

namespace vexlo::scenes {

// The win and pause panels, wired to the controller.
void BuildGamePanels(platform::GameObject& root, flow::MainScript& main);
// The game screen's buttons the hint panel disables while it is open.
struct TipPanelButtons {
    platform::Button* retry = nullptr;
    platform::Button* undo = nullptr;
    platform::Button* pause = nullptr;
};
// The hint panel over a dimmed screen, with its close button "btnTipClose".
flow::TipPanel& BuildTipPanel(platform::GameObject& root, const TipPanelButtons& screen);

}  // namespace vexlo::scenes

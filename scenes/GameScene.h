// The game scene "Game": one level on a 720x1280 portrait screen. The camera "Main Camera" and
// the backdrop; on the canvas "GameCanvas" (drawn through the camera) the screen rectangle
// "GameScreen" (MainScript) holds the root "all_game" with the board "board" ("chessboard",
// "grid", "gridContainerori", "vexlo", "topleftPositon", the "GameController" and the parked
// "HintArrow"), the heads-up labels "lb_level", "lb_pack", "lb_ins", the counters "MoveUI"
// ("movesBox"/"lb_moves", "bestBox"/"lb_best"), the buttons "btnPause", "btnRetry", "btnUndo"
// and "btnTip", the win panel "panelWin" ("bg", "winTitleText", "movesText", "bestText",
// "parText", "parMark", "btnBack", "btnWinRetry", "btnConti"), the pause panel "PausePanel"
// ("bgPause", "btnContinue", "btnReplay", "btnQuit") and the hint panel "TipPanel" ("bg",
// "lb_notip", "btnYes", "btnNo"), which "btnTip" opens; the fade "mask" on "GameOverlay". Also
// the resource templates "vexlo/sprite/blocks1".."blocks5" and "vexlo/sprite/exitarea". Run
// alone, it starts GameData's level at once. Depends on platform/, play/, flow/, frontend/.
#pragma once

namespace vexlo::platform {
class Engine;
}

namespace vexlo::scenes {

inline constexpr const char* kGameSceneName = "Game";
inline constexpr const char* kGameScenePath = "vexlo/GameLevel/Game";

// Registers the scene and the board's resource templates with the engine's scene manager.
void RegisterGameScene(platform::Engine& engine);

}  // namespace vexlo::scenes

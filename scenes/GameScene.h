// The game scene "Game": one level of a pack on a 720x1280 portrait screen. World objects
// (camera "Main Camera"; under "all_game" the board centre "board" with "chessboard",
// "grid", "gridContainerori", "vexlo" and "topleftPositon", the "GameController" with its
// block sprites and the parked "HintArrow"), the heads-up canvas "Canvas" ("lb_level",
// "lb_pack", "MoveUI" with "movesBox"/"lb_moves" and "bestBox"/"lb_best", "btnUndo"), the
// "SoundManager", and the resource templates "vexlo/sprite/blocks1".."blocks5" and
// "vexlo/sprite/exitarea". The level shown is GameData's pack and level when the scene starts.
// Depends on platform/, play/ and frontend/.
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

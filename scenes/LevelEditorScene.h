// The level editor scene "LevelEditor" (vexlo --editor), at 10:16 design size and fitted to any
// screen. Objects a scenario can name: "gameCam"; the controller "Canvas" (LevelEditor) with the
// top bar ("lb_editorTitle", the play/edit button "btnPlay" with its label "lb_play"); the edit
// view's root "editorScene" with "boardFrame", the editing board "editorBoard", "container" (placed
// pieces, named "new_blocks1" ...), "placeRect", the palette pieces "blocks1" to "blocks5", the
// live solving text "lb_solve", and its canvas with "btnMinus", "txtSize", "btnPlus",
// "JsonField" and "btnCopy"; the test view's root "testScene" (EditorTest) with the game's board
// ("board", "Roundsquare", "vexlo", "GameController", blocks "0", "1", ...), "lb_moves",
// "testCube" and "lb_testResult". The board's resource templates are the game scene's.
// Depends on editor/, play/, frontend/ and platform/.
#pragma once

namespace vexlo::platform {
class Engine;
}

namespace vexlo::scenes {

inline constexpr const char* kLevelEditorSceneName = "LevelEditor";
inline constexpr const char* kLevelEditorScenePath = "vexlo/GameLevel/LevelEditor";

// Registers the scene (and the game scene, whose board templates its test view builds with).
void RegisterLevelEditorScene(platform::Engine& engine);

}  // namespace vexlo::scenes

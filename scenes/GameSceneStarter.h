// TEMPORARY: stands in for the game scene controller until it exists, which replaces this
// file. Starts GameData's level on the scene's first frame, keeps "lb_level" ("Lv. N") and
// "lb_pack" on the level shown, serves the undo button (ignored while GameData.isLock, "click"
// first) and takes the win: "victory", the best move count, the win recorded in GameData, and
// after a short pause the next level (the next pack after a pack's last level). A level that
// cannot start leaves the one on screen (or, at the very start, falls back to the first level
// of the first pack). Depends on platform/, play/ and frontend/.
#pragma once

namespace vexlo::platform {
class Button;
class GameObject;
}  // namespace vexlo::platform

namespace vexlo::play {
class vexlo;
}

namespace vexlo::scenes {

// Seconds between a level clear and the next level's build.
inline constexpr float kNextLevelPause = 1.2f;

// Puts the stand-in on host, driving builder and listening to undo.
void AttachGameSceneStarter(platform::GameObject& host, play::vexlo& builder,
                            platform::Button& undo);

}  // namespace vexlo::scenes

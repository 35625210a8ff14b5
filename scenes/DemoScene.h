// The demo scene that vexlo shows until the game's own scenes exist: a 6x6 board with the main
// block and two more (one sliding back and forth on a tween), a greeting in English or
// Vietnamese, and a button ("btnLanguage") that switches it. Objects a scenario can name:
// "gameCam", "0" to "2" (blocks), "Canvas", "lb_title", "lb_hello", "btnLanguage" (label
// "Text"), "mask". Depends on platform/ only.
#pragma once

namespace vexlo::platform {
class Engine;
}

namespace vexlo::scenes {

inline constexpr const char* kDemoSceneName = "Demo";
inline constexpr const char* kDemoScenePath = "vexlo/GameLevel/Demo";
// The preference the demo stores its language index in (0 English, 1 Vietnamese).
inline constexpr const char* kDemoLanguageKey = "demoLanguage";

// Registers the demo scene's builder with the engine's scene manager.
void RegisterDemoScene(platform::Engine& engine);

}  // namespace vexlo::scenes

// The scene vexlo shows in its window when it cannot start and the desktop could not show a
// message box: the reason in words, on a plain background, until the window is closed or the
// back key (Escape) is pressed. It needs no art, only the system's DejaVu font. Objects a
// scenario can name: "Canvas", "lb_title", "lb_problem". Depends on platform/ only.
#pragma once

#include <string>

namespace vexlo::platform {
class Engine;
}

namespace vexlo::scenes {

inline constexpr const char* kStartProblemSceneName = "StartProblem";
inline constexpr const char* kStartProblemScenePath = "vexlo/GameLevel/StartProblem";

// Registers the scene, which shows `problem`.
void RegisterStartProblemScene(platform::Engine& engine, std::string problem);

}  // namespace vexlo::scenes

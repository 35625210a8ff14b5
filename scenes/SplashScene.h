// The splash scene "Splash": the dark splash backdrop with the logo, the loading bar
// "loadingSlider" (0 to 100) and its label "loadingText" under it, driven by StartSplash
// ("StartSplash"); it makes the persistent services. Depends on platform/, frontend/, flow/.
#pragma once

namespace vexlo::platform {
class Engine;
}

namespace vexlo::scenes {

inline constexpr const char* kSplashSceneName = "Splash";
inline constexpr const char* kSplashScenePath = "vexlo/GameLevel/Splash";

void RegisterSplashScene(platform::Engine& engine);

}  // namespace vexlo::scenes

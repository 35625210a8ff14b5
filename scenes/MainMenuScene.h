// The main-menu scene "MainMenu" as the flow has it so far: on the overlay canvas "MenuCanvas"
// the screen rectangle "MenuScreen" (PanelMain) holds the root "all_mainMenu" with the logo, the
// start button "btnStart" and the language button "LanguageButton" (its flag "languageIcon");
// the fade "mask" lies over everything. Loading it opens the level selection beside it.
// Depends on platform/, frontend/ and AppServices.
#pragma once

namespace vexlo::platform {
class Engine;
}

namespace vexlo::scenes {

inline constexpr const char* kMainMenuSceneName = "MainMenu";
inline constexpr const char* kMainMenuScenePath = "vexlo/GameLevel/MainMenu";

void RegisterMainMenuScene(platform::Engine& engine);

}  // namespace vexlo::scenes

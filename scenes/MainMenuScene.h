// The main-menu scene "MainMenu": on the overlay canvas "MenuCanvas" the screen rectangle
// "MenuScreen" (PanelMain) holds the root "all_mainMenu" with the logo, the tagline, the start
// button "btnStart", the row "menuRow" of picture buttons ("btnMore", "btnReview", "btnGC",
// "btnShop", each with a caption), the settings button "btnSetting" with its popup
// "settingPopup" ("ToggleMusic", "ToggleSfx", "LanguageButton" with "languageIcon" and
// "languageName"), and the information button "btnInfo" with its backdrop "TransBG" and popup
// "infoPopup" ("btnCloseInfoPopup"); the fade "mask" lies over everything. Loading it opens the
// level selection beside it. Depends on platform/, frontend/, state/Const and AppServices.
#pragma once

namespace vexlo::platform {
class Engine;
}

namespace vexlo::scenes {

inline constexpr const char* kMainMenuSceneName = "MainMenu";
inline constexpr const char* kMainMenuScenePath = "vexlo/GameLevel/MainMenu";

void RegisterMainMenuScene(platform::Engine& engine);

}  // namespace vexlo::scenes

// The level-selection scene "LevelMenu": on the overlay canvas "LevelCanvas" the screen rectangle
// "LevelScreen" (LevelMenu) holds the root "all_level": backdrop, the home button "btnBackMain",
// the pack panel "difficultPanel" (title and the seven pack buttons "btneasy" .. "btnexpert7x7",
// each with its "progress") and the level grid "mainContainer": back to the packs
// "btnChooseDiff", the pack's name "lb_packTitle", a legend, the page strip "gridPages" with one
// plate per page ("page0" .. "page3") and the buttons' parent "levelGrid" holding the template
// "levelButton" ("Text", "lock", "par", "parStar"; the clones are "level1" ..), the page dots
// "dot_0" .. "dot_3" and arrows "btnPrevPage"/"btnNextPage", and "btnContinueLevel". The fade
// "mask" lies over everything. Depends on platform/, flow/, frontend/ and AppServices.
#pragma once

namespace vexlo::platform {
class Engine;
}

namespace vexlo::scenes {

inline constexpr const char* kLevelMenuSceneName = "LevelMenu";
inline constexpr const char* kLevelMenuScenePath = "vexlo/GameLevel/LevelMenu";

void RegisterLevelMenuScene(platform::Engine& engine);

}  // namespace vexlo::scenes

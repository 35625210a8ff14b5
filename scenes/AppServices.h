// The objects that live from the splash to the end of the game, in the persistent scene: the app
// state machine "ManagerStateGame" with the localization service (English, then Vietnamese), the
// audio service "SoundManager" (music starts with it) and the notices and popups on their own
// canvas above every screen. The splash makes them; a scene opened without the splash (vexlo
// --play, a scene test) makes them when none exist, with the game counted as started.
// Depends on platform/, frontend/ and flow/.
#pragma once

namespace vexlo::platform {
class Scene;
}

namespace vexlo::scenes {

// Resources of the two languages, by language index.
inline constexpr const char* kLanguageResources[] = {"lang/English", "lang/Vietnamese"};

// Builds the services into scene and moves them to the persistent scene. `started`: the back key
// counts from the start (no splash hands over). Without `music` the sound service plays the
// effects only (the level editor's).
void BuildAppServices(platform::Scene& scene, bool started, bool music = true);
// BuildAppServices(scene, true, music) unless the services exist already.
void EnsureAppServices(platform::Scene& scene, bool music = true);

}  // namespace vexlo::scenes

// Game controllers: opened on arrival, closed on removal and at the end.
#include "platform/sdl/SdlGamepads.h"

#include <string>

#include "platform/os/Log.h"
#include "platform/os/LogText.h"

namespace vexlo::platform::sdl {

// Keeps one open handle per controller, keyed by SDL's instance id, from Added until Removed or
// destruction. Start has to succeed before SDL reports controllers through this subsystem. The
// destructor closes the handles before it quits the subsystem they belong to, and quits only what
// Start started.
SdlGamepads::~SdlGamepads() {
    for (const auto& entry : open_) SDL_GameControllerClose(entry.second);
    open_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::Start() {
    // SDL counts subsystem starts, so a second one would outlast the destructor's single quit.
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("No game controllers: ") + SDL_GetError());
        return false;
    }
    started_ = true;
    return true;
}

void SdlGamepads::Added(int deviceIndex) {
    // Joysticks for which SDL has no controller mapping are skipped.
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(std::string("A game controller could not be opened: ") + SDL_GetError());
        return;
    }
    // A device index can shift as devices come and go; the instance id stays the same while the
    // device is connected.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (open_.contains(id)) {
        SDL_GameControllerClose(pad);  // opened twice: SDL counts references
        return;
    }
    open_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    constexpr std::size_t kNameShown = 80;  // the device's own name: outside text
    Log::Info("Game controller connected: " +
              (name ? LogText::Escape(name, kNameShown) : std::string("unnamed")));
}

void SdlGamepads::Removed(SDL_JoystickID instance) {
    const auto it = open_.find(instance);
    // Devices that were never opened here also report their removal.
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->second);
    open_.erase(it);
    Log::Info("Game controller disconnected");
}

}  // namespace vexlo::platform::sdl

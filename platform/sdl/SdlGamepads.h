// The game controllers SDL knows as such, opened as they are plugged in (those present at start
// come as plugged in too) and closed as they go, so their buttons and sticks reach the event
// pump. The game controller subsystem starts with Start(), for the window only: a headless run
// takes its pad from the scenario. Depends on SDL2.
#pragma once

#include <SDL.h>

#include <map>

namespace vexlo::platform::sdl {

class SdlGamepads {
  public:
    SdlGamepads() = default;
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;
    ~SdlGamepads();

    // Starts SDL's game controller subsystem; false (and a log line) when it cannot.
    bool Start();
    // A device was plugged in (its device index), or taken out (its instance id).
    void Added(int deviceIndex);
    void Removed(SDL_JoystickID instance);
    int count() const { return static_cast<int>(open_.size()); }

  private:
    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
};

}  // namespace vexlo::platform::sdl

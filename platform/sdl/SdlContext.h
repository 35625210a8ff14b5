// Brings up the SDL libraries a backend needs (video and events, SDL2_ttf, SDL2_image's PNG
// support) and takes them down again; SDL counts the subsystems, so contexts may nest. With
// headless set the dummy video driver is forced, so no display is ever needed; without it, a
// start on a driver that shows nothing (SDL's fallback when there is no display) fails unless
// SDL_VIDEODRIVER asked for that driver. A window's context names the program to the desktop
// by appId (X11 window class, Wayland app id) unless the environment already does. Depends on
// SDL2.
#pragma once

#include <string>

namespace vexlo::platform::sdl {

class SdlContext {
  public:
    explicit SdlContext(bool headless, const std::string& appId = {});
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

    bool ok() const { return ok_; }
    // Shuts SDL down completely once no subsystem is in use any more (frees its per-thread
    // state too); whoever quits a subsystem calls it.
    static void QuitIfUnused();
    // Why the start failed; empty when ok.
    const std::string& error() const { return error_; }

  private:
    bool ok_ = false;
    bool ttf_ = false;
    std::string error_;
};

}  // namespace vexlo::platform::sdl

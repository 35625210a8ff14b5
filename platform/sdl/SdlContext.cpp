// SDL start-up and shut-down.
#include "platform/sdl/SdlContext.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <optional>

namespace vexlo::platform::sdl {

namespace {

// The driver SDL chose when it draws nowhere and nobody asked for it by name: with no X11 or
// Wayland display SDL quietly takes one of these, and a window would run unseen.
std::optional<std::string> OffscreenFallback() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return std::nullopt;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy" && name != "evdev") return std::nullopt;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked && SDL_strcasecmp(asked, driver) == 0) return std::nullopt;
    return name;
}

}  // namespace

SdlContext::SdlContext(bool headless, const std::string& appId) {
    if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // Read by the video drivers when they start; the desktop matches them to the desktop entry.
    if (!headless && !appId.empty()) {
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 0);
    }
    // Touches arrive as touches and the mouse as the mouse; no synthetic doubles.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (headless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // read at start-up only
    if (!started) {
        error_ = std::string("SDL video: ") + SDL_GetError();
        return;
    }
    if (!headless) {
        if (const std::optional<std::string> fallback = OffscreenFallback()) {
            error_ = "no display was found (SDL fell back to its \"" + *fallback +
                     "\" video driver, which shows nothing)";
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return;
        }
    }
    if (TTF_Init() != 0) {
        error_ = std::string("SDL_ttf: ") + TTF_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return;
    }
    ttf_ = true;
    IMG_Init(IMG_INIT_PNG);  // PNG saving works without it on most builds; failure is harmless
    ok_ = true;
}

SdlContext::~SdlContext() {
    if (ttf_) TTF_Quit();
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    QuitIfUnused();
}

void SdlContext::QuitIfUnused() {
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace vexlo::platform::sdl

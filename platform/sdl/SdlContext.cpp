// SDL start-up and shut-down.
#include "platform/sdl/SdlContext.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace vexlo::platform::sdl {

SdlContext::SdlContext(bool headless) {
    if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // Touches arrive as touches and the mouse as the mouse; no synthetic doubles.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (headless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // read at start-up only
    if (!started) {
        error_ = std::string("SDL video: ") + SDL_GetError();
        return;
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

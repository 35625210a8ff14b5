// SDL_SetClipboardText with the failure logged.
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include "platform/os/Log.h"

namespace vexlo::platform::sdl {

// Hands the text to SDL as a C string, so anything after an embedded NUL is left out.
bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    Log::Warning(std::string("The desktop clipboard did not take the text: ") + SDL_GetError());
    return false;
}

}  // namespace vexlo::platform::sdl

// Error boxes through SDL's own message box (no window of ours needed).
#include "platform/sdl/MessageBox.h"

#include <SDL.h>

namespace vexlo::platform::sdl {

bool MessageBox::ShowError(const std::string& title, const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                                    nullptr) == 0;
}

}  // namespace vexlo::platform::sdl

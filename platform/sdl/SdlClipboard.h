// The desktop clipboard through SDL (SDL_SetClipboardText), for the window backend; needs SDL's
// video subsystem to be running. Depends on Clipboard and SDL2.
#pragma once

#include "platform/os/Clipboard.h"

namespace vexlo::platform::sdl {

class SdlClipboard final : public Clipboard::System {
  public:
    bool SetText(const std::string& text) override;
};

}  // namespace vexlo::platform::sdl

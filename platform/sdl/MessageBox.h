// A modal error message box on the desktop, for problems that stop the game before its window
// can show anything. Best effort: without a display it shows nothing and says so by its result.
// Depends on SDL2.
#pragma once

#include <string>

namespace vexlo::platform::sdl {

class MessageBox {
  public:
    // Shows the box and waits until the player closes it; false when it could not be shown.
    static bool ShowError(const std::string& title, const std::string& message);
};

}  // namespace vexlo::platform::sdl

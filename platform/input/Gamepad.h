// A game controller as the game reads it: each button press becomes the key press it stands
// for, so every screen that takes keys takes the pad too. The d-pad is the arrow keys, A is
// Enter, B the back key (Escape), the right and left shoulders Tab and Shift+Tab, X undo (U) and
// Y the hint (H); the other buttons mean nothing. The left stick pushed past half way gives the
// arrow of its direction once per push: it must come back towards the centre (under 0.3) before
// it pushes again, so a held stick does not run away. Button names are SDL's ("a", "dpup",
// "leftshoulder", ...). Depends on Input's KeyPress and Vector2; no SDL.
#pragma once

#include <optional>
#include <string_view>

#include "platform/math/Vector2.h"

namespace vexlo::platform {

struct KeyPress;

enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};

class Gamepad {
  public:
    static constexpr float kPushAt = 0.5f;     // tilt that pushes the stick in a direction
    static constexpr float kReleaseAt = 0.3f;  // tilt under which the push is over

    // The key press the button stands for; none for a button with no meaning.
    static std::optional<KeyPress> KeyFor(PadButton button);
    // SDL's name of the button, and the button of a name (none for an unknown one).
    static const char* NameOf(PadButton button);
    static std::optional<PadButton> FromName(std::string_view name);

    // The left stick now, x right and y up, each -1 to 1: the arrow a new push gives, or none.
    std::optional<KeyPress> Stick(Vector2 tilt);

  private:
    enum class Push { None, Up, Down, Left, Right };
    // How far the tilt goes in that direction (negative: the other way).
    static float Along(Vector2 tilt, Push push);

    Push push_ = Push::None;
};

}  // namespace vexlo::platform

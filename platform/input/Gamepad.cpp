// Game controller buttons and the stick, as key presses.
#include "platform/input/Gamepad.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"

namespace vexlo::platform {

namespace {

// Two separate translations meet in the Key helper: a button goes through a fixed switch, while a
// stick tilt goes through Stick, which remembers in push_ the direction it has already reported.
// Either gives at most one key press, and nullopt means there is nothing to queue. NameOf and
// FromName read the table below in opposite directions, so for its entries each undoes the other.
constexpr std::array<std::pair<PadButton, const char*>, 15> kNames = {{
    {PadButton::A, "a"},
    {PadButton::B, "b"},
    {PadButton::X, "x"},
    {PadButton::Y, "y"},
    {PadButton::Back, "back"},
    {PadButton::Guide, "guide"},
    {PadButton::Start, "start"},
    {PadButton::LeftStick, "leftstick"},
    {PadButton::RightStick, "rightstick"},
    {PadButton::LeftShoulder, "leftshoulder"},
    {PadButton::RightShoulder, "rightshoulder"},
    {PadButton::DpadUp, "dpup"},
    {PadButton::DpadDown, "dpdown"},
    {PadButton::DpadLeft, "dpleft"},
    {PadButton::DpadRight, "dpright"},
}};

// The braces fill name, ctrl, shift and repeat in the order KeyPress declares them, so reordering
// those fields would move the shift flag. With repeat false, Input::KeyDown counts the pad's
// Escape as a back key.
KeyPress Key(const char* name, bool shift = false) {
    return KeyPress{name, false, shift, false};
}

}  // namespace

std::optional<KeyPress> Gamepad::KeyFor(PadButton button) {
    switch (button) {
        case PadButton::A:
            return Key(keys::kReturn);
        case PadButton::B:
            return Key(keys::kEscape);
        case PadButton::X:
            return Key("U");
        case PadButton::Y:
            return Key("H");
        case PadButton::LeftShoulder:
            return Key(keys::kTab, true);
        case PadButton::RightShoulder:
            return Key(keys::kTab);
        case PadButton::DpadUp:
            return Key(keys::kUp);
        case PadButton::DpadDown:
            return Key(keys::kDown);
        case PadButton::DpadLeft:
            return Key(keys::kLeft);
        case PadButton::DpadRight:
            return Key(keys::kRight);
        case PadButton::Back:
        case PadButton::Guide:
        case PadButton::Start:
        case PadButton::LeftStick:
        case PadButton::RightStick:
            return std::nullopt;
    }
    return std::nullopt;
}

const char* Gamepad::NameOf(PadButton button) {
    for (const auto& [b, name] : kNames) {
        if (b == button) return name;
    }
    return "?";
}

std::optional<PadButton> Gamepad::FromName(std::string_view name) {
    for (const auto& [b, known] : kNames) {
        if (name == known) return b;
    }
    return std::nullopt;
}

// Signed length along one axis: a tilt of (-0.6, 0.2) gives 0.6 for Left and -0.6 for Right.
float Gamepad::Along(Vector2 tilt, Push push) {
    switch (push) {
        case Push::Up:
            return tilt.y;
        case Push::Down:
            return -tilt.y;
        case Push::Left:
            return -tilt.x;
        case Push::Right:
            return tilt.x;
        case Push::None:
            break;
    }
    return 0;
}

std::optional<KeyPress> Gamepad::Stick(Vector2 tilt) {
    // Comparisons with NaN are false, so a NaN would slip past the threshold below and report an
    // arrow. Treating it as centred also ends a push in progress.
    if (!std::isfinite(tilt.x) || !std::isfinite(tilt.y)) tilt = {};
    // After a push to Right, x wavering between 0.3 and 0.5 gives nothing new, nor does swinging
    // towards Up while x is still 0.3 or more.
    if (push_ != Push::None && Along(tilt, push_) >= kReleaseAt) return std::nullopt;
    // No return here: a flick from x 0.9 to -0.8 between two calls ends Right and reports Left at
    // once.
    push_ = Push::None;
    // A diagonal gives one arrow, from the larger axis; a tie such as (0.6, 0.6) goes to the
    // horizontal one.
    const bool across = std::fabs(tilt.x) >= std::fabs(tilt.y);
    const float amount = across ? tilt.x : tilt.y;
    if (std::fabs(amount) < kPushAt) return std::nullopt;
    if (across) {
        push_ = amount > 0 ? Push::Right : Push::Left;
        return Key(amount > 0 ? keys::kRight : keys::kLeft);
    }
    push_ = amount > 0 ? Push::Up : Push::Down;
    return Key(amount > 0 ? keys::kUp : keys::kDown);
}

}  // namespace vexlo::platform

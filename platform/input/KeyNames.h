// The names keys go by in KeyPress (SDL's key names, which the desktop and the web build both
// deliver), for the keys the game gives a meaning to, and the spelling check a scenario's key
// goes through. Depends on nothing but the standard library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexlo::platform::keys {

inline constexpr const char* kTab = "Tab";
inline constexpr const char* kReturn = "Return";
inline constexpr const char* kKeypadEnter = "Keypad Enter";
inline constexpr const char* kSpace = "Space";
inline constexpr const char* kEscape = "Escape";
inline constexpr const char* kAndroidBack = "AC Back";
inline constexpr const char* kUp = "Up";
inline constexpr const char* kDown = "Down";
inline constexpr const char* kLeft = "Left";
inline constexpr const char* kRight = "Right";

// The key's name as KeyPress spells it: a letter or digit upper-cased, a named key ("tab",
// "RETURN", "keypad enter", "f5") in SDL's spelling; none for a name that is no key.
std::optional<std::string> Canonical(std::string_view name);

// Enter on the main keyboard or the keypad.
inline bool IsEnter(std::string_view name) {
    return name == kReturn || name == kKeypadEnter;
}

}  // namespace vexlo::platform::keys

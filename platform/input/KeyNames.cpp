// Key names: SDL's spellings of the keys a scenario may press.
#include "platform/input/KeyNames.h"

#include <array>
#include <cctype>

namespace vexlo::platform::keys {

namespace {

// Canonical tries three forms in turn: a single letter or digit, a name from this table, then a
// function key. Case is ignored, but length and spaces must match.
constexpr std::array kNamed = {kTab,     kReturn, kKeypadEnter, kSpace,   kEscape,     kAndroidBack,
                               kUp,      kDown,   kLeft,        kRight,   "Backspace", "Delete",
                               "Insert", "Home",  "End",        "PageUp", "PageDown"};

// The casts matter because tolower is undefined for negative char values other than EOF.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> Canonical(std::string_view name) {
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
    }
    for (const char* known : kNamed) {
        // Returns the table's spelling, not the caller's: "RETURN" comes back as "Return".
        if (SameLetters(name, known)) return std::string(known);
    }
    // F1 .. F12.
    if ((name.size() == 2 || name.size() == 3) && (name[0] == 'f' || name[0] == 'F')) {
        int n = 0;
        for (char c : name.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            // Builds the number digit by digit: "f12" gives 1, then 1 * 10 + 2 = 12.
            n = n * 10 + (c - '0');
        }
        // The range refuses "f0" and "f13"; the check on the first digit refuses "f05", which
        // would otherwise pass as F5.
        if (n >= 1 && n <= 12 && name[1] != '0') return "F" + std::to_string(n);
    }
    return std::nullopt;
}

}  // namespace vexlo::platform::keys

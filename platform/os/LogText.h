// Outside text made safe for one log line: control characters (newlines included) written as
// escapes, invalid UTF-8 bytes as \xNN, and the result capped at a number of characters with
// "..." marking the cut. Standard library only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vexlo::platform {

struct LogText {
    // At most maxChars characters (code points) of text, escaped.
    static std::string Escape(std::string_view text, std::size_t maxChars);
};

}  // namespace vexlo::platform

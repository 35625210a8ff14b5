// The preference file's text: one JSON object of int and string values. Reading keeps every
// value that reads and names each one it drops (another type, a number out of range, a member
// whose JSON is broken, a cut-off end), so one bad value never costs the others; only a text in
// which nothing reads as that object is unreadable as a whole. No I/O; depends on nlohmann-json,
// JsonParse and LogText.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vexlo::platform {

class PreferenceFile {
  public:
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    struct Parsed {
        Values values;
        // One log line for each value or stretch of text that was dropped (escaped, short).
        std::vector<std::string> dropped;
        // False when nothing in the text reads as the file's object: then why says what it is.
        bool usable = false;
        std::string why;
    };

    static Parsed Parse(std::string_view text);
    // The text a save writes (invalid UTF-8 in a string is replaced, never a failure).
    static std::string Format(const Values& values);
};

}  // namespace vexlo::platform

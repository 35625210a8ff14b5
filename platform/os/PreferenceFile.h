// The preference file's text: one JSON object of int and string values. Reading keeps every
// value that reads and names each one it drops (another type, a number out of range, a member
// whose JSON is broken, a cut-off end), so one bad value never costs the others; only a text in
// which nothing reads as that object is unreadable as a whole. What is kept is bounded, so a save
// stays small whatever the file held: a string longer than Limits::maxStringBytes is dropped,
// and keys the game does not use are kept only up to Limits::unknownBytes (a newer version's
// keys survive, a flood of others does not). No I/O; depends on nlohmann-json, JsonParse and
// LogText.
#pragma once

#include <cstddef>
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

    struct Limits {
        // The keys the game uses; empty: every key counts as one.
        std::function<bool(std::string_view key)> isKnownKey;
        // Key and value bytes of the other keys kept; past it they are dropped (one line).
        std::size_t unknownBytes = 16 * 1024;
        // A longer string value is dropped; the game's are dates and names.
        std::size_t maxStringBytes = 4096;
    };

    // Lines of `dropped` beyond this many are counted in one last line.
    static constexpr std::size_t kMaxDroppedLines = 20;

    struct Parsed {
        Values values;
        // One log line for each value or stretch of text that was dropped (escaped, short).
        std::vector<std::string> dropped;
        // False when nothing in the text reads as the file's object: then why says what it is.
        bool usable = false;
        std::string why;
    };

    static Parsed Parse(std::string_view text, const Limits& limits);
    static Parsed Parse(std::string_view text) { return Parse(text, Limits{}); }
    // The text a save writes (invalid UTF-8 in a string is replaced, never a failure).
    static std::string Format(const Values& values);
};

}  // namespace vexlo::platform

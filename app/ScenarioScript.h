// A scenario file read into commands: one command a line, words split at spaces, "double
// quotes" around a word with spaces ("\"" and "\\" inside), '#' outside quotes starting a
// comment; blank and comment lines are skipped. Every command's name, argument count and
// argument forms (numbers, directions, the .png file of shot) are checked when the file is
// read, so a typo fails before anything runs; so does a number out of range (infinite, past
// the million pixels a point may lie within, a wait of more than an hour), with why, and a
// line holding bytes that are not text (control characters, invalid UTF-8), which is reported
// with those bytes escaped, never echoed. Object names are checked when the line runs. Pure
// text handling: no engine.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo::app {

struct ScenarioCommand {
    int line = 0;                   // 1-based line number in the file
    std::string text;               // the line as written, without its comment
    std::string verb;               // "tap", "expect-text", ...
    std::vector<std::string> args;  // quotes removed
};

// A key a scenario presses: its name as KeyPress spells it, with Ctrl and Shift.
struct ScenarioKey {
    std::string name;
    bool ctrl = false;
    bool shift = false;
};

struct ScenarioError {
    int line = 0;  // 0: the file as a whole
    std::string text;
    std::string why;
};

struct ScenarioParse {
    std::vector<ScenarioCommand> commands;
    std::optional<ScenarioError> error;  // the first bad line; commands is empty then
};

class ScenarioScript {
  public:
    // A scenario is a few kilobytes; a larger file is not one.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    static ScenarioParse Parse(std::string_view text);
    // The file's commands; an error for a file that is missing, not a regular file (a FIFO is
    // refused without waiting for a writer) or larger than kMaxFileBytes.
    static ScenarioParse Load(const std::filesystem::path& file);

    // A number written in full ("1", "0.5", "-3e2"); none for anything else, inf and nan.
    static std::optional<double> ParseNumber(std::string_view word);
    static bool IsKnownVerb(std::string_view verb);
    // A key word: an SDL key name ("Tab", "Right", "Return", "z"), each "ctrl+" and "shift+"
    // before it holding that modifier; none for a name that is no key. Not "back" and "copy",
    // the key command's own words.
    static std::optional<ScenarioKey> ParseKey(std::string_view word);
    // Offset of the first byte that is not text (a control character other than tab and
    // carriage return, or a byte of no valid UTF-8 sequence); none for clean text.
    static std::optional<std::size_t> FirstNonText(std::string_view text);
    // The text with every such byte written as \xNN, safe to print.
    static std::string Printable(std::string_view text);
};

}  // namespace vexlo::app

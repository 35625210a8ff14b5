// Scenario files: words, quotes and comments, then a check of every command's arguments.
#include "app/ScenarioScript.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "files/AtomicFile.h"
#include "platform/input/Gamepad.h"
#include "platform/input/KeyNames.h"

namespace vexlo::app {

namespace {

// Point: screen pixels (or an offset of them); Seconds: a length of time of 0 or more; Timeout:
// one above 0; Cells: how far a block travels.
// Pad: a game controller button by SDL's name; Tilt: a stick's position on one axis, -1 to 1.
enum class Arg {
    // Must not be empty; Text may be, so `expect-text Label ""` passes the check while `tap ""`
    // does not.
    Name,
    Point,
    Seconds,
    Timeout,
    Cells,
    Count,
    Direction,
    Key,
    Pad,
    Tilt,
    Png,
    Text
};

// Beyond these a number is a typo or a test of the runner, not a scenario: refused, with why,
// so no count or pixel overflows when the line runs.
constexpr double kMaxPixels = 1e6;
// At the nominal 1/60 s frame this is 3600 * 60 = 216000 frames, the same ceiling as kMaxFrames,
// so wait and frames are bounded alike.
constexpr double kMaxSeconds = 3600;
constexpr double kMaxCells = 100;
constexpr double kMaxFrames = 216000;  // an hour at 60 frames a second

// args holds one kind per argument, in order: its size is the exact count a line must give, and
// args[i] decides how the i-th word is checked.
struct Verb {
    const char* name;
    std::vector<Arg> args;
};

// Built on the first call and kept until the program ends, so the pointers FindVerb hands out stay
// valid. A verb added here is accepted by Parse at once, and the runner needs a step to match.
const std::vector<Verb>& Verbs() {
    static const std::vector<Verb> verbs = {
        {"wait", {Arg::Seconds}},
        {"frames", {Arg::Count}},
        {"tap", {Arg::Name}},
        {"tapat", {Arg::Point, Arg::Point}},
        {"swipe-block", {Arg::Name, Arg::Direction, Arg::Cells}},
        {"drag", {Arg::Point, Arg::Point, Arg::Point, Arg::Point, Arg::Seconds}},
        {"drag-object", {Arg::Name, Arg::Point, Arg::Point, Arg::Seconds}},
        {"press", {Arg::Point, Arg::Point}},
        {"press-object", {Arg::Name}},
        {"move-by", {Arg::Point, Arg::Point, Arg::Seconds}},
        {"release", {}},
        {"key", {Arg::Key}},
        {"pad", {Arg::Pad}},
        {"pad-stick", {Arg::Tilt, Arg::Tilt}},
        {"shot", {Arg::Png}},
        {"expect-active", {Arg::Name}},
        {"expect-onscreen", {Arg::Name}},
        {"expect-apart", {Arg::Name, Arg::Name}},
        {"expect-text", {Arg::Name, Arg::Text}},
        {"expect-no-text", {Arg::Text}},
        {"expect-state", {Arg::Name}},
        {"expect-log", {Arg::Text}},
        {"wait-log", {Arg::Text, Arg::Timeout}},
        {"expect-pref", {Arg::Name, Arg::Text}},
        {"expect-no-pref", {Arg::Name}},
        {"expect-quit", {}},
        {"quit", {}},
    };
    return verbs;
}

// The match is exact and case-sensitive: "Tap" is unknown. Null means there is no such verb.
const Verb* FindVerb(std::string_view name) {
    for (const Verb& v : Verbs()) {
        if (name == v.name) return &v;
    }
    return nullptr;
}

std::string Trim(std::string_view s) {
    // The carriage return counts as blank because getline leaves it at the end of a line from a
    // CRLF file.
    const auto b = s.find_first_not_of(" \t\r");
    // Without this, a blank line would call substr with npos and throw.
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// Splits a line into words; the text before any comment goes to `text`. Returns a reason on
// failure.
std::optional<std::string> SplitWords(std::string_view line, std::vector<std::string>& words,
                                      std::string& text) {
    std::size_t i = 0;
    // Stays at the line's end unless a comment is met.
    std::size_t end = line.size();
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Tested only where a word would start, so a # inside a word or inside quotes is kept:
        // `tap a#b # note` gives the words tap and a#b, and the text `tap a#b`.
        if (c == '#') {
            end = i;
            break;
        }
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                } else {
                    word += q;
                }
            }
            // On a failure `text` is not set and `words` may be half filled, so the caller must
            // use neither.
            if (!closed) return "a quoted word is not closed";
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                if (line[i] == '"') return "a quote inside a word";
                word += line[i++];
            }
        }
        // An empty pair of quotes still counts as a word, which is how a scenario passes an empty
        // text.
        words.push_back(std::move(word));
    }
    text = Trim(line.substr(0, end));
    return std::nullopt;
}

std::string Quoted(const std::string& word) {
    return "\"" + word + "\"";
}

// For the whole-number limits in messages: to_string on the double itself would print
// 1000000.000000.
std::string Whole(double v) {
    return std::to_string(static_cast<long long>(v));
}

std::optional<std::string> CheckArg(Arg kind, const std::string& word) {
    // Parsed for every kind, but only the numeric kinds look at it. ParseNumber never yields NaN
    // or infinity, which would slip past or confuse the comparisons below.
    const auto number = ScenarioScript::ParseNumber(word);
    switch (kind) {
        case Arg::Name:
        case Arg::Text:
            if (kind == Arg::Name && word.empty()) return std::string("an empty name");
            return std::nullopt;
        case Arg::Point:
            if (!number) return Quoted(word) + " is not a number";
            // The size is compared without its sign, since move-by offsets may be negative.
            if (std::fabs(*number) > kMaxPixels) {
                return Quoted(word) + " is out of range: points and offsets lie within " +
                       Whole(kMaxPixels) + " pixels";
            }
            return std::nullopt;
        case Arg::Seconds:
        case Arg::Timeout:
            if (!number || *number < 0 || (kind == Arg::Timeout && *number == 0)) {
                return Quoted(word) + (kind == Arg::Timeout ? " is not a number above 0"
                                                            : " is not a number of 0 or more");
            }
            if (*number > kMaxSeconds) {
                return Quoted(word) + " is out of range: at most " + Whole(kMaxSeconds) +
                       " seconds";
            }
            return std::nullopt;
        case Arg::Cells:
            if (!number || *number <= 0) return Quoted(word) + " is not a number above 0";
            if (*number > kMaxCells) {
                return Quoted(word) + " is out of range: at most " + Whole(kMaxCells) + " cells";
            }
            return std::nullopt;
        case Arg::Count:
            // Judged by value, not spelling: 3.0 and 1e2 pass as 3 and 100, while 2.5 fails. Zero
            // frames is allowed.
            if (!number || *number < 0 || *number != std::floor(*number)) {
                return Quoted(word) + " is not a whole number of frames";
            }
            if (*number > kMaxFrames) {
                return Quoted(word) + " is out of range: at most " + Whole(kMaxFrames) + " frames";
            }
            return std::nullopt;
        case Arg::Direction:
            if (word != "left" && word != "right" && word != "up" && word != "down") {
                return Quoted(word) + " is not left, right, up or down";
            }
            return std::nullopt;
        case Arg::Key:
            // These two words are accepted as they stand, without ParseKey, and only in lower
            // case.
            if (word != "back" && word != "copy" && !ScenarioScript::ParseKey(word)) {
                return "unknown key " + Quoted(word) +
                       " (back, copy, or an SDL key name such as Tab, Right, Return or Z, after "
                       "ctrl+ or shift+ when held)";
            }
            return std::nullopt;
        case Arg::Pad:
            if (!platform::Gamepad::FromName(word)) {
                return "unknown gamepad button " + Quoted(word) +
                       " (a, b, x, y, back, guide, start, leftstick, rightstick, leftshoulder, "
                       "rightshoulder, dpup, dpdown, dpleft, dpright)";
            }
            return std::nullopt;
        case Arg::Tilt:
            if (!number || std::fabs(*number) > 1) {
                return Quoted(word) + " is not a stick position from -1 to 1";
            }
            return std::nullopt;
        case Arg::Png:
            // The comparison is case-sensitive, so shot.PNG is refused. So is a bare .png, which
            // std::filesystem takes as a name without an extension.
            if (std::filesystem::path(word).extension() != ".png") {
                return Quoted(word) + " does not end in .png";
            }
            return std::nullopt;
    }
    return std::nullopt;
}

// Length of the valid UTF-8 sequence starting at text[i], or 0 when there is none (overlong
// forms, surrogates and code points past U+10FFFF included).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    // Read as unsigned: where char is signed, bytes from 0x80 up would be negative and match none
    // of the ranges.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    std::size_t n = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;  // range of the second byte
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only begin overlong forms, so
    // none of them may lead.
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        // Lead bytes at the edge of a range narrow the second byte: E0 80 80 would be an overlong
        // U+0000, ED A0 80 the surrogate U+D800, and F4 90 80 80 would be U+110000.
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // The length test comes first, so a sequence cut off by the end of the text gives 0 instead of
    // a read past it.
    if (i + n > text.size() || byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return n;
}

// Length of the text character at text[i], or 0 when the byte there is not text.
std::size_t TextLength(std::string_view text, std::size_t i) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The only control characters allowed. A newline is not text here; Parse never passes one on,
    // as getline has already removed it.
    if (b == '\t' || b == '\r') return 1;
    if (b < 0x20 || b == 0x7F) return 0;
    if (b < 0x80) return 1;
    return Utf8Length(text, i);
}

std::string Hex(unsigned char b) {
    static const char* const digits = "0123456789abcdef";
    return std::string("\\x") + digits[b >> 4] + digits[b & 15];
}

}  // namespace

// The result is a byte offset from 0. Stepping by whole characters keeps the later bytes of a
// valid sequence from being judged alone.
std::optional<std::size_t> ScenarioScript::FirstNonText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = TextLength(text, i);
        if (n == 0) return i;
        i += n;
    }
    return std::nullopt;
}

std::string ScenarioScript::Printable(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = TextLength(text, i);
        if (n == 0) {
            // One bad byte is shown, then decoding resumes at the next, so a broken sequence costs
            // no readable text after it.
            out += Hex(static_cast<unsigned char>(text[i]));
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::optional<ScenarioKey> ScenarioScript::ParseKey(std::string_view word) {
    ScenarioKey key;
    auto strip = [&word](std::string_view prefix) {
        // Something must follow the prefix, so "ctrl+" alone is left whole for the key lookup.
        // Only the word's side is lowered, so prefixes must be given in lower case.
        if (word.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(word[i])) != prefix[i]) return false;
        }
        word.remove_prefix(prefix.size());
        return true;
    };
    // Takes the modifiers in either order, each at most once. For "Shift+Ctrl+Z" the first pass
    // strips shift, the second ctrl, and the third finds nothing and ends, leaving Z. A repeated
    // ctrl+ stays in the word.
    for (bool more = true; more;) {
        more = false;
        if (!key.ctrl && strip("ctrl+")) key.ctrl = more = true;
        if (!key.shift && strip("shift+")) key.shift = more = true;
    }
    const std::optional<std::string> name = platform::keys::Canonical(word);
    if (!name) return std::nullopt;
    key.name = *name;
    return key;
}

bool ScenarioScript::IsKnownVerb(std::string_view verb) {
    return FindVerb(verb) != nullptr;
}

std::optional<double> ScenarioScript::ParseNumber(std::string_view word) {
    if (word.empty()) return std::nullopt;
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string s(word);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The whole word must be used up, so 5px fails; inf, nan and an overflowing 1e999 fail the
    // finite test. Other forms strtod knows, such as 1e3 or 0x10, are accepted.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

ScenarioParse ScenarioScript::Parse(std::string_view text) {
    ScenarioParse out;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    auto fail = [&](std::string lineText, std::string why) {
        // Drops the commands read so far, so a script with an error never yields a part that could
        // be run.
        out.commands.clear();
        out.error = ScenarioError{number, std::move(lineText), std::move(why)};
        return out;
    };
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++number;
        // Runs before the split, so a bad byte inside a comment also refuses the file.
        if (const auto at = FirstNonText(line)) {
            constexpr std::size_t kShown = 60;
            // The cut is in bytes and may split a character, whose remaining bytes Printable then
            // shows as \x codes. The bad byte itself may lie beyond the excerpt; the column, also
            // counted in bytes, still locates it.
            return fail(Printable(Trim(line.substr(0, kShown))),
                        "byte " + Hex(static_cast<unsigned char>(line[*at])) + " at column " +
                            std::to_string(*at + 1) +
                            " is not text: a scenario is UTF-8 text, one command a line");
        }
        ScenarioCommand cmd;
        cmd.line = number;
        std::vector<std::string> words;
        if (auto why = SplitWords(line, words, cmd.text)) return fail(Trim(line), *why);
        // A file of nothing but blanks and comments therefore parses without error into no
        // commands.
        if (words.empty()) continue;
        cmd.verb = words.front();
        cmd.args.assign(words.begin() + 1, words.end());
        const Verb* verb = FindVerb(cmd.verb);
        if (!verb) return fail(cmd.text, "unknown command \"" + cmd.verb + "\"");
        // Must precede the loop below, which indexes the verb's kinds by the line's own argument
        // count.
        if (cmd.args.size() != verb->args.size()) {
            return fail(cmd.text, cmd.verb + " takes " + std::to_string(verb->args.size()) +
                                      " argument(s), not " + std::to_string(cmd.args.size()));
        }
        for (std::size_t i = 0; i < cmd.args.size(); ++i) {
            if (auto why = CheckArg(verb->args[i], cmd.args[i])) return fail(cmd.text, *why);
        }
        out.commands.push_back(std::move(cmd));
    }
    return out;
}

ScenarioParse ScenarioScript::Load(const std::filesystem::path& file) {
    // The bounded reader opens without blocking: a FIFO or a device named as the scenario is
    // refused at once instead of waiting for a writer or reading without end.
    const files::ReadResult read = files::AtomicFile::Read(file, kMaxFileBytes);
    if (!read.ok()) {
        ScenarioParse out;
        const std::string why =
            read.status == files::ReadResult::Status::Missing ? "there is no such file" : read.why;
        out.error =
            ScenarioError{0, file.string(), "the scenario file cannot be read (" + why + ")"};
        return out;
    }
    return Parse(read.text);
}

}  // namespace vexlo::app

// Scenario files: words, quotes and comments, then a check of every command's arguments.
#include "app/ScenarioScript.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vexlo::app {

namespace {

enum class Arg { Name, Number, NonNegative, Positive, Count, Direction, Key, Png, Text };

struct Verb {
    const char* name;
    std::vector<Arg> args;
};

const std::vector<Verb>& Verbs() {
    static const std::vector<Verb> verbs = {
        {"wait", {Arg::NonNegative}},
        {"frames", {Arg::Count}},
        {"tap", {Arg::Name}},
        {"tapat", {Arg::Number, Arg::Number}},
        {"swipe-block", {Arg::Name, Arg::Direction, Arg::Positive}},
        {"drag", {Arg::Number, Arg::Number, Arg::Number, Arg::Number, Arg::NonNegative}},
        {"key", {Arg::Key}},
        {"shot", {Arg::Png}},
        {"expect-active", {Arg::Name}},
        {"expect-text", {Arg::Name, Arg::Text}},
        {"expect-state", {Arg::Name}},
        {"expect-log", {Arg::Text}},
        {"wait-log", {Arg::Text, Arg::Positive}},
        {"expect-pref", {Arg::Name, Arg::Text}},
        {"quit", {}},
    };
    return verbs;
}

const Verb* FindVerb(std::string_view name) {
    for (const Verb& v : Verbs()) {
        if (name == v.name) return &v;
    }
    return nullptr;
}

std::string Trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// Splits a line into words; the text before any comment goes to `text`. Returns a reason on
// failure.
std::optional<std::string> SplitWords(std::string_view line, std::vector<std::string>& words,
                                      std::string& text) {
    std::size_t i = 0;
    std::size_t end = line.size();
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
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
            if (!closed) return "a quoted word is not closed";
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                if (line[i] == '"') return "a quote inside a word";
                word += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    text = Trim(line.substr(0, end));
    return std::nullopt;
}

std::optional<std::string> CheckArg(Arg kind, const std::string& word) {
    const auto number = ScenarioScript::ParseNumber(word);
    switch (kind) {
        case Arg::Name:
        case Arg::Text:
            if (kind == Arg::Name && word.empty()) return std::string("an empty name");
            return std::nullopt;
        case Arg::Number:
            if (!number) return "\"" + word + "\" is not a number";
            return std::nullopt;
        case Arg::NonNegative:
            if (!number || *number < 0) return "\"" + word + "\" is not a number of 0 or more";
            return std::nullopt;
        case Arg::Positive:
            if (!number || *number <= 0) return "\"" + word + "\" is not a number above 0";
            return std::nullopt;
        case Arg::Count:
            if (!number || *number < 0 || *number != std::floor(*number) || *number > 1e7) {
                return "\"" + word + "\" is not a whole number of frames";
            }
            return std::nullopt;
        case Arg::Direction:
            if (word != "left" && word != "right" && word != "up" && word != "down") {
                return "\"" + word + "\" is not left, right, up or down";
            }
            return std::nullopt;
        case Arg::Key:
            if (word != "back") return "unknown key \"" + word + "\" (known: back)";
            return std::nullopt;
        case Arg::Png:
            if (std::filesystem::path(word).extension() != ".png") {
                return "\"" + word + "\" does not end in .png";
            }
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

bool ScenarioScript::IsKnownVerb(std::string_view verb) {
    return FindVerb(verb) != nullptr;
}

std::optional<double> ScenarioScript::ParseNumber(std::string_view word) {
    if (word.empty()) return std::nullopt;
    const std::string s(word);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

ScenarioParse ScenarioScript::Parse(std::string_view text) {
    ScenarioParse out;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    auto fail = [&](std::string lineText, std::string why) {
        out.commands.clear();
        out.error = ScenarioError{number, std::move(lineText), std::move(why)};
        return out;
    };
    while (std::getline(in, line)) {
        ++number;
        ScenarioCommand cmd;
        cmd.line = number;
        std::vector<std::string> words;
        if (auto why = SplitWords(line, words, cmd.text)) return fail(Trim(line), *why);
        if (words.empty()) continue;
        cmd.verb = words.front();
        cmd.args.assign(words.begin() + 1, words.end());
        const Verb* verb = FindVerb(cmd.verb);
        if (!verb) return fail(cmd.text, "unknown command \"" + cmd.verb + "\"");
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
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ScenarioParse out;
        out.error = ScenarioError{0, file.string(), "the scenario file cannot be read"};
        return out;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return Parse(s.str());
}

}  // namespace vexlo::app

// Reading the preference file value by value: the whole text when it is clean, else member by
// member, so the members around a broken one still read.
#include "platform/os/PreferenceFile.h"

#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "json/JsonParse.h"
#include "platform/os/LogText.h"

namespace vexlo::platform {

namespace {

using nlohmann::json;
using vexlo::json::JsonParse;

constexpr std::size_t kMaxQuoted = 64;  // characters of a key or an error in a log line

std::string Quoted(std::string_view key) {
    return "\"" + LogText::Escape(key, kMaxQuoted) + "\"";
}

// An int that fits our type, or none for anything else (floats, bools, out-of-range numbers).
std::optional<int> AsInt(const json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(u);
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    }
    return std::nullopt;
}

// Keeps the values within the limits and words what it drops, with a bounded number of lines.
class Keeper {
  public:
    Keeper(PreferenceFile::Parsed& out, const PreferenceFile::Limits& limits)
        : out_(out), limits_(limits) {}

    // One member's value, or why it reads as its default.
    void Take(const std::string& key, const json& value) {
        std::optional<PreferenceFile::Value> kept;
        if (value.is_string()) {
            const std::size_t size = value.get_ref<const std::string&>().size();
            if (size > limits_.maxStringBytes) {
                return Drop("Preference " + Quoted(key) + " holds a string of " +
                            std::to_string(size) + " bytes, more than the " +
                            std::to_string(limits_.maxStringBytes) +
                            " kept; it reads as its default");
            }
            kept = value.get<std::string>();
        } else if (auto i = AsInt(value)) {
            kept = *i;
        } else {
            return Drop("Preference " + Quoted(key) + " holds a " + value.type_name() +
                        (value.is_number_integer() ? " out of range" : "") +
                        ", not an int or a string; it reads as its default");
        }
        if (!Fits(key, *kept)) return;
        out_.values.insert_or_assign(key, std::move(*kept));
    }

    void Drop(std::string line) {
        if (out_.dropped.size() < PreferenceFile::kMaxDroppedLines) {
            out_.dropped.push_back(std::move(line));
        } else {
            ++unsaid_;
        }
    }

    // The lines that count what was dropped without a line of its own.
    void Finish() {
        if (unsaid_ > 0) {
            out_.dropped.push_back("And " + std::to_string(unsaid_) +
                                   " more preference values cannot be read");
        }
        if (unknownDropped_ > 0) {
            out_.dropped.push_back(std::to_string(unknownDropped_) +
                                   " preference keys the game does not use (" +
                                   Quoted(firstUnknownDropped_) + " the first) are dropped past " +
                                   std::to_string(limits_.unknownBytes) +
                                   " bytes of such keys, so a save stays small");
        }
    }

  private:
    // A key the game does not use is kept while such keys stay within their bytes.
    bool Fits(const std::string& key, const PreferenceFile::Value& value) {
        if (!limits_.isKnownKey || limits_.isKnownKey(key)) return true;
        const auto* text = std::get_if<std::string>(&value);
        const std::size_t size = key.size() + (text ? text->size() : sizeof(int));
        if (unknownBytes_ + size <= limits_.unknownBytes) {
            unknownBytes_ += size;
            return true;
        }
        if (unknownDropped_++ == 0) firstUnknownDropped_ = key;
        return false;
    }

    PreferenceFile::Parsed& out_;
    const PreferenceFile::Limits& limits_;
    std::size_t unsaid_ = 0;
    std::size_t unknownBytes_ = 0;
    std::size_t unknownDropped_ = 0;
    std::string firstUnknownDropped_;
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t SkipSpace(std::string_view text, std::size_t i) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    return i;
}

// Where the member that starts at `from` ends: the first ',' or '}' outside strings and nested
// values, or the end of the text.
std::size_t MemberEnd(std::string_view text, std::size_t from) {
    std::size_t depth = 0;
    return JsonParse::FindOutsideStrings(text, from, [&depth](char c) {
        if (c == '[' || c == '{') {
            ++depth;
        } else if (depth > 0 && (c == ']' || c == '}')) {
            --depth;
        } else if (depth == 0 && (c == ',' || c == '}')) {
            return true;
        }
        return false;
    });
}

// The key a broken member starts with, when it starts with a whole JSON string; else empty.
std::string KeyOf(std::string_view member) {
    if (member.empty() || member.front() != '"') return {};
    for (std::size_t i = 1; i < member.size(); ++i) {
        if (member[i] == '\\') {
            ++i;
        } else if (member[i] == '"') {
            const JsonParse::Result key = JsonParse::Parse(member.substr(0, i + 1));
            return key && key.value->is_string() ? key.value->get<std::string>() : std::string();
        }
    }
    return {};
}

void ReadMember(std::string_view member, Keeper& keeper) {
    const JsonParse::Result one = JsonParse::Parse("{" + std::string(member) + "}");
    if (one && one.value->is_object() && one.value->size() == 1) {
        keeper.Take(one.value->begin().key(), one.value->begin().value());
        return;
    }
    const std::string key = KeyOf(member);
    const std::string why = LogText::Escape(one ? "not one key and its value" : one.error, 160);
    keeper.Drop(key.empty() ? "A preference entry cannot be read (" + why + "); it is skipped"
                            : "Preference " + Quoted(key) + " cannot be read (" + why +
                                  "); it reads as its default");
}

// Member by member from the object's opening brace at `open`.
void Salvage(std::string_view text, std::size_t open, Keeper& keeper) {
    std::size_t i = open + 1;
    bool closed = false;
    while ((i = SkipSpace(text, i)) < text.size()) {
        if (text[i] == '}') {
            closed = true;
            ++i;
            break;
        }
        if (text[i] == ',') {
            ++i;
            continue;
        }
        const std::size_t end = MemberEnd(text, i);
        ReadMember(text.substr(i, end - i), keeper);
        i = end;
    }
    if (!closed) {
        keeper.Drop("The preference file is cut short: its object never closes");
    } else if (SkipSpace(text, i) < text.size()) {
        keeper.Drop("Text after the preference file's object is ignored");
    }
}

}  // namespace

PreferenceFile::Parsed PreferenceFile::Parse(std::string_view text, const Limits& limits) {
    Parsed out;
    Keeper keeper(out, limits);
    const JsonParse::Result whole = JsonParse::Parse(text);
    if (whole) {
        if (!whole.value->is_object()) {
            out.why = "its top level is not an object";
            return out;
        }
        for (const auto& [key, value] : whole.value->items()) keeper.Take(key, value);
        keeper.Finish();
        out.usable = true;
        return out;
    }
    std::size_t start = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") start = 3;  // a byte-order mark, as the parser allows
    start = SkipSpace(text, start);
    const std::string error = LogText::Escape(whole.error, 160);
    if (start >= text.size() || text[start] != '{') {
        out.why = "it is not valid JSON (" + error + ")";
        return out;
    }
    Salvage(text, start, keeper);
    keeper.Finish();
    out.usable = !out.values.empty();
    if (!out.usable) out.why = "no value in it can be read (" + error + ")";
    return out;
}

std::string PreferenceFile::Format(const Values& values) {
    json doc = json::object();
    for (const auto& [key, value] : values) {
        std::visit([&doc, &name = key](const auto& v) { doc[name] = v; }, value);
    }
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace vexlo::platform

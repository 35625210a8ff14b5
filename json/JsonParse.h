// Parses JSON text that comes from outside (level lines, the preference file, the settings and
// leaderboard files, database replies) with a limit on nesting: nlohmann-json copies, compares,
// dumps and frees values recursively, so a deep enough value read from a file would overflow the
// stack later. Header-only over nlohmann-json alone, in a folder of its own below both levels/
// and platform/, which share it. Never throws.
#pragma once

#include <cstddef>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vexlo::json {

class JsonParse {
  public:
    // Far beyond every format the game reads (levels nest 3 deep, preferences 1), far below
    // what any stack needs to fear.
    static constexpr std::size_t kMaxDepth = 32;
    // Parser messages quote the text they stopped at; keep them to one readable line.
    static constexpr std::size_t kMaxMessage = 160;

    struct Result {
        std::optional<nlohmann::json> value;
        std::string error;     // why there is no value: "nested deeper than ..." or the parser's
        bool tooDeep = false;  // refused for its nesting, before the parser saw it
        explicit operator bool() const { return value.has_value(); }
    };

    static Result Parse(std::string_view text, std::size_t maxDepth = kMaxDepth) {
        Result out;
        if (const auto at = TooDeepAt(text, maxDepth)) {
            out.error = "nested deeper than " + std::to_string(maxDepth) + " levels (at byte " +
                        std::to_string(*at) + ")";
            out.tooDeep = true;
            return out;
        }
        try {
            out.value = nlohmann::json::parse(text.begin(), text.end());
        } catch (const nlohmann::json::exception& e) {
            out.error = Shortened(e.what());
        } catch (const std::exception& e) {  // allocation failure on a giant text
            out.error = std::string("could not be read: ") + e.what();
        }
        return out;
    }

    // Offset of the first '[' or '{' outside strings that opens level maxDepth + 1; none when
    // the text stays within. Works on any bytes, valid JSON or not.
    static std::optional<std::size_t> TooDeepAt(std::string_view text, std::size_t maxDepth) {
        std::size_t depth = 0;
        const std::size_t at = FindOutsideStrings(text, 0, [&](char c) {
            if (c == '[' || c == '{') return ++depth > maxDepth;
            if ((c == ']' || c == '}') && depth > 0) --depth;
            return false;
        });
        if (at == text.size()) return std::nullopt;
        return at;
    }

    // Offset of the first byte from `from` on, outside strings, for which found(byte) is true;
    // text.size() when there is none. A backslash in a string escapes the byte after it, so an
    // escaped quote never ends one. Works on any bytes, valid JSON or not.
    template <typename Found>
    static std::size_t FindOutsideStrings(std::string_view text, std::size_t from, Found found) {
        bool inString = false;
        for (std::size_t i = from; i < text.size(); ++i) {
            const char c = text[i];
            if (inString) {
                if (c == '\\') {
                    ++i;  // the escaped character cannot end the string
                } else if (c == '"') {
                    inString = false;
                }
            } else if (c == '"') {
                inString = true;
            } else if (found(c)) {
                return i;
            }
        }
        return text.size();
    }

  private:
    // "[json.exception.parse_error.101] parse error at ..." -> "parse error at ...", cut short.
    static std::string Shortened(std::string message) {
        if (!message.empty() && message.front() == '[') {
            const auto close = message.find("] ");
            if (close != std::string::npos) message.erase(0, close + 2);
        }
        if (message.size() > kMaxMessage) message = message.substr(0, kMaxMessage) + "...";
        return message;
    }
};

}  // namespace vexlo::json

// The language text format: one "key=text" entry a line. Lines are split at line feeds; the key
// is what stands before the first "=", the text what follows it, both trimmed of white space (so
// a carriage return at a line's end goes); "\n" in a text becomes a line break. Lines without
// "=" are skipped (blank lines and "#" comments silently, anything else with a log line), as are
// entries with an empty key; a key defined twice keeps its first text (logged). Pure; no engine.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace vexlo::frontend {

class LanguageText {
  public:
    using Table = std::map<std::string, std::string, std::less<>>;

    // The entries of one language's text; `language` names it in log lines.
    static Table Parse(std::string_view text, std::string_view language);
    // Both ends trimmed of spaces, tabs, carriage returns, form feeds and vertical tabs.
    static std::string_view Trim(std::string_view s);
    // Every backslash followed by the letter n replaced by a line feed, until none is left.
    static std::string ExpandLineBreaks(std::string text);
};

}  // namespace vexlo::frontend

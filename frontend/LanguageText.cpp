// Parsing language texts.
#include "frontend/LanguageText.h"

#include "platform/os/Log.h"

namespace vexlo::frontend {

namespace {

// The line feed is absent because Parse has already split the text at it.
constexpr std::string_view kBlank = " \t\r\f\v";

bool IsComment(std::string_view trimmed) {
    return trimmed.empty() || trimmed.front() == '#';
}

}  // namespace

// The result is a view into s, so it must not outlive the text behind it; an all-blank s gives an
// empty view.
std::string_view LanguageText::Trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    const std::size_t last = s.find_last_not_of(kBlank);
    return s.substr(first, last - first + 1);
}

std::string LanguageText::ExpandLineBreaks(std::string text) {
    // Each pass removes one backslash and adds none, so the search from the front must end.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n")) {
        text.replace(at, 2, "\n");
    }
    return text;
}

LanguageText::Table LanguageText::Parse(std::string_view text, std::string_view language) {
    Table table;
    std::size_t start = 0;
    int lineNo = 0;
    // With <= the piece after a final line feed is still visited, as an empty line that is skipped
    // silently; start then becomes size + 1 and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        const std::string where =
            "Language " + std::string(language) + " line " + std::to_string(lineNo);
        // Only the first "=" splits: "a=b=c" has the key "a" and the text "b=c". The comment test
        // below is reached only without one, so "# a=b" becomes an entry with the key "# a".
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            if (!IsComment(Trim(line))) platform::Log::Warning(where + " has no \"=\"; skipped");
            continue;
        }
        const std::string_view key = Trim(line.substr(0, eq));
        if (key.empty()) {
            platform::Log::Warning(where + " has no key before \"=\"; skipped");
            continue;
        }
        // Trimming comes before the expansion; the other way round, a written "\n" at either end
        // would become white space to a later trim, while here it survives as a line break.
        std::string value = ExpandLineBreaks(std::string(Trim(line.substr(eq + 1))));
        // emplace leaves an existing entry untouched, which is what keeps the first text.
        if (!table.emplace(std::string(key), std::move(value)).second) {
            platform::Log::Warning(where + " defines \"" + std::string(key) +
                                   "\" again; the first text is kept");
        }
    }
    return table;
}

}  // namespace vexlo::frontend

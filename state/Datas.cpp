// Pack text loading.
#include "state/Datas.h"

#include "platform/os/Log.h"
#include "platform/os/TextResources.h"
#include "state/GameData.h"

namespace vexlo::state {

// Loads a pack's text and cuts it into lines, which LevelCount then reads as levels. What follows
// the last line feed is a line even when empty, so "a\nb\n" gives "a", "b" and "".
std::vector<std::string> Datas::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, lf - start));
        start = lf + 1;
    }
}

std::size_t Datas::LevelCount(const std::vector<std::string>& lines) {
    // Only one trailing empty line is discounted: the three lines of "a\nb\n" count as 2 levels,
    // and an empty text, split into one empty line, as 0.
    return !lines.empty() && lines.back().empty() ? lines.size() - 1 : lines.size();
}

std::optional<std::vector<std::string>> Datas::getData(const platform::TextResources& resources,
                                                       std::string_view dataName, int pack) {
    const std::string name = std::string(dataName) + "/" + std::to_string(pack);
    const std::optional<std::string> text = resources.Load(name);
    if (!text) {
        platform::Log::Warning("Level pack " + name + " could not be loaded");
        return std::nullopt;
    }
    return SplitLines(*text);
}

}  // namespace vexlo::state

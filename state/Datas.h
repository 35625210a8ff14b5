// The level packs as text resources: "vexlo/<pack>" split into its lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo::platform {
class TextResources;
}

namespace vexlo::state {

class Datas {
  public:
    // The lines of resource dataName + "/" + pack, split at every line feed, empty lines kept,
    // nothing trimmed; none (logged) when the resource is missing.
    static std::optional<std::vector<std::string>> getData(const platform::TextResources& resources,
                                                           std::string_view dataName, int pack);
    // The same split, for any text.
    static std::vector<std::string> SplitLines(std::string_view text);
    // Levels in a pack's lines: a text ending in a line feed has one more, empty, line.
    static std::size_t LevelCount(const std::vector<std::string>& lines);
};

}  // namespace vexlo::state

// What the game needs of its assets folder before anything starts: the folder itself, its art/
// folder of pictures, every level pack and every language's texts. A folder without them would
// show placeholder pictures, keys for words or no level at all, so the game refuses it up front
// and names what is missing. Depends on the pack table of GameData and the scenes' language
// list; no engine.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vexlo::app {

class AssetsCheck {
  public:
    // Why folder cannot serve as the game's assets, in one sentence; none when it can. An empty
    // folder means none was found.
    static std::optional<std::string> Problem(const std::filesystem::path& folder);
};

}  // namespace vexlo::app

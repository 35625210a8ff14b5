// Text resources by name from the assets folder: the name "vexlo/0" reads <assets>/vexlo/0.txt.
// The folder is VEXLO_ASSETS when set, else the installed game's share/vexlo of the executable's
// prefix, else the first assets/ found walking up from the executable (a build tree), else the
// source tree's assets/; a setter overrides all. Names are relative paths of plain components (no
// "..", no absolute paths). It also lends the platform's own screens (house ads, the leaderboard)
// the player's words: a lookup from key to text that the game installs (its language texts);
// without one a key reads as itself. Depends on Log only; files are read on request.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vexlo::platform {

class TextResources {
  public:
    static constexpr const char* kExtension = ".txt";

    // Uses FindAssetsDirectory().
    TextResources();
    explicit TextResources(std::filesystem::path assetsDirectory);

    // VEXLO_ASSETS, else FindAssetsDirectoryFrom the folder of /proc/self/exe, else the source
    // tree; empty when none.
    static std::filesystem::path FindAssetsDirectory();
    // The installed assets of programFolder's prefix (../share/vexlo as the build lays them
    // out), else the first assets/ folder in it or above it; empty when neither exists.
    static std::filesystem::path FindAssetsDirectoryFrom(
        const std::filesystem::path& programFolder);

    void SetAssetsDirectory(std::filesystem::path directory) { root_ = std::move(directory); }
    const std::filesystem::path& AssetsDirectory() const { return root_; }

    // The resource's whole text; none (and a log line naming it) when unknown or unreadable.
    std::optional<std::string> Load(std::string_view name) const;
    bool Exists(std::string_view name) const;
    // <assets>/<name>.txt, or none for a name that is not a plain relative path.
    std::optional<std::filesystem::path> PathOf(std::string_view name) const;

    // The words of the platform's screens, by key, in the player's language.
    using WordLookup = std::function<std::string(std::string_view key)>;
    void SetWordLookup(WordLookup lookup) { words_ = std::move(lookup); }
    // The text of key, or key itself without a lookup.
    std::string Word(std::string_view key) const;
    // The same with its "{n}" replaced by n.
    std::string Word(std::string_view key, std::string_view n) const;
    // The first "{n}" of text replaced by n.
    static std::string Fill(std::string text, std::string_view n);

  private:
    std::filesystem::path root_;
    WordLookup words_;
};

}  // namespace vexlo::platform

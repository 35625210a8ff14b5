// The assets folder checked for its art and its packs.
#include "app/AssetsCheck.h"

#include "platform/os/TextResources.h"
#include "platform/render/SpriteLibrary.h"
#include "play/vexlo.h"
#include "scenes/AppServices.h"
#include "state/GameData.h"

namespace vexlo::app {

namespace fs = std::filesystem;

// Tests an assets folder from the outside in and returns the first lack as a sentence: the folder,
// its art folder, the numbered level packs, then the language texts. The order decides which
// reason the player reads. Lookups use the error_code forms, so a failed one becomes a message and
// not an exception.
std::optional<std::string> AssetsCheck::Problem(const fs::path& folder) {
    std::error_code ec;
    if (folder.empty()) {
        // The link leads to the running program on Linux; if it cannot be read, ec is set and the
        // message falls back to general words.
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return "no assets folder was found: VEXLO_ASSETS is not set and no folder named assets "
               "lies in " +
               (ec ? std::string("the program's folder") : exe.parent_path().string()) +
               " or above it";
    }
    if (!fs::is_directory(folder, ec))
        return "the assets folder " + folder.string() + " does not exist";
    const fs::path art = folder / platform::SpriteLibrary::kArtFolder;
    if (!fs::is_directory(art, ec)) {
        return "the assets folder " + folder.string() + " has no " +
               platform::SpriteLibrary::kArtFolder + "/ folder of pictures";
    }
    auto lacks = [&](const std::string& resource) {
        // The extension is added here, so resource names come without it. A failed lookup counts
        // as lacking.
        return !fs::is_regular_file(folder / (resource + platform::TextResources::kExtension), ec);
    };
    for (int pack = 0; pack < state::GameData::kPackCount; ++pack) {
        const std::string name = std::string(play::vexlo::kDataName) + "/" + std::to_string(pack);
        if (lacks(name)) {
            return "the assets folder " + folder.string() + " has no level pack " + name +
                   platform::TextResources::kExtension;
        }
    }
    for (const char* language : scenes::kLanguageResources) {
        if (lacks(language)) {
            return "the assets folder " + folder.string() + " has no language texts " + language +
                   platform::TextResources::kExtension;
        }
    }
    return std::nullopt;
}

}  // namespace vexlo::app

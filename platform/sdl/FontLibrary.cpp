// Each size is opened once; a missing face is remembered as missing too.
#include "platform/sdl/FontLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/os/Log.h"

namespace vexlo::platform::sdl {

// Finds the regular or bold font file in a list of folders and keeps one entry per size and
// weight. Get answers from those entries first, otherwise opens the file FileOf finds, and stamps
// the entry with the current frame. BeginFrame advances that frame count and drops fonts left
// unused too long, so callers should ask Get again rather than keep its pointer across frames.
FontLibrary::FontLibrary() : folders_(DefaultFolders()) {}

FontLibrary::FontLibrary(std::vector<std::filesystem::path> folders)
    : folders_(std::move(folders)) {}

std::vector<std::filesystem::path> FontLibrary::DefaultFolders() {
    std::vector<std::filesystem::path> out;
    if (const char* dir = std::getenv("VEXLO_FONT_DIR"); dir && *dir) out.emplace_back(dir);
    for (const char* d :
         {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
          "/usr/local/share/fonts", "/usr/share/fonts/truetype"}) {
        out.emplace_back(d);
    }
    return out;
}

// The first folder holding the file wins, so in the default list the environment's folder comes
// before the system ones. The error code turns a failed lookup into "not here" instead of an
// exception.
std::optional<std::filesystem::path> FontLibrary::FileOf(bool bold) const {
    const char* file = bold ? kBold : kRegular;
    for (const auto& folder : folders_) {
        std::error_code ec;
        const auto path = folder / file;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return std::nullopt;
}

TTF_Font* FontLibrary::Get(int pixels, bool bold) {
    // Clamped before the key is built, so all sizes beyond a limit share one entry.
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    const auto key = std::make_pair(pixels, bold);
    if (auto it = open_.find(key); it != open_.end()) {
        it->second.lastUsed = frame_;
        return it->second.font.get();
    }
    const auto file = FileOf(bold);
    FontPtr font(file ? TTF_OpenFont(file->c_str(), pixels) : nullptr);
    if (!font) {
        if (!reported_[bold ? 1 : 0]) {
            reported_[bold ? 1 : 0] = true;
            Log::Warning(std::string("Font not found: ") + (bold ? kBold : kRegular) +
                         (file ? std::string(" (") + TTF_GetError() + ")" : ""));
        }
        open_.emplace(key, Face{nullptr, frame_});
        return nullptr;
    }
    TTF_Font* raw = font.get();
    open_.emplace(key, Face{std::move(font), frame_});
    return raw;
}

void FontLibrary::BeginFrame() {
    ++frame_;
    // Entries without a font stay, so a failed size is not tried again.
    std::erase_if(open_, [this](const auto& e) {
        return e.second.font && frame_ - e.second.lastUsed > kCloseAfterFrames;
    });
}

}  // namespace vexlo::platform::sdl

// The game's fonts: DejaVu Sans and DejaVu Sans Bold from the system font package, found at run
// time (VEXLO_FONT_DIR first, then the usual Debian and other font folders), opened once per
// pixel size and closed when unused for a while. When a face is missing it logs one line and Get
// returns nullptr; text then draws as a placeholder. Depends on SDL2_ttf (TTF_Init must have run).
// Main thread only.
#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace vexlo::platform::sdl {

class FontLibrary {
  public:
    static constexpr const char* kRegular = "DejaVuSans.ttf";
    static constexpr const char* kBold = "DejaVuSans-Bold.ttf";
    static constexpr int kMinPixels = 4;
    static constexpr int kMaxPixels = 512;

    // Searches the default folders.
    FontLibrary();
    // Searches only these folders (tests).
    explicit FontLibrary(std::vector<std::filesystem::path> folders);

    // Faces not asked for in this many frames are closed (a pop that passed through many
    // sizes leaves none open).
    static constexpr long kCloseAfterFrames = 600;

    // The face at that pixel size (clamped), or nullptr when its file is missing. The pointer
    // is good until the next BeginFrame.
    TTF_Font* Get(int pixels, bool bold);
    // Once per frame: closes the faces unused for a while.
    void BeginFrame();
    int openCount() const { return static_cast<int>(open_.size()); }
    std::optional<std::filesystem::path> FileOf(bool bold) const;

    static std::vector<std::filesystem::path> DefaultFolders();

  private:
    std::vector<std::filesystem::path> folders_;
    struct Face {
        FontPtr font;  // none: the file is missing
        long lastUsed = 0;
    };
    std::map<std::pair<int, bool>, Face> open_;
    long frame_ = 0;
    bool reported_[2] = {false, false};
};

}  // namespace vexlo::platform::sdl

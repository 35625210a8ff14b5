// Sprites by art name: reads assets/art/<name>.svg once for its viewBox size and hands out Sprite
// values. A missing or unreadable file logs one line per name and gives a placeholder sprite
// (default size, missing = true) instead of failing. Names are plain relative paths (no "..").
// Depends on Sprite and Log; the backends rasterise from ArtPath(). Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Sprite.h"

namespace vexlo::platform {

class SpriteLibrary {
  public:
    static constexpr const char* kArtFolder = "art";
    static constexpr const char* kExtension = ".svg";

    // artDirectory holds the SVG files (usually <assets>/art).
    explicit SpriteLibrary(std::filesystem::path artDirectory);

    // The sprite of that art with the given pivot (centred by default).
    Sprite Get(std::string_view name, Vector2 pivot = Sprite::kCenter);
    // <art>/<name>.svg, or none for a name that is not a plain relative path.
    std::optional<std::filesystem::path> ArtPath(std::string_view name) const;
    const std::filesystem::path& artDirectory() const { return dir_; }
    // The whole SVG text of that art, or none when it is missing, not a regular file (a FIFO is
    // refused without waiting), larger than kMaxSvgBytes or unreadable.
    std::optional<std::string> LoadSvgText(std::string_view name) const;

    static constexpr std::size_t kMaxSvgBytes = 8u << 20;

    // The size in the SVG text's root element: viewBox width and height, else its width and
    // height attributes; none when the text is refused (see SvgRoot: SDL2_image is never given
    // one without a size it reads as positive).
    static std::optional<Vector2> ParseSvgSize(std::string_view svg);

  private:
    struct Entry {
        Vector2 size{100, 100};
        bool missing = false;
    };
    Entry Load(std::string_view name);

    std::filesystem::path dir_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace vexlo::platform

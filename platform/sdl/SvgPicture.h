// One SVG picture rasterised to a surface with the game's own SVG loader (SDL2_image), and
// written as PNG: the window's icon and the desktop's icon sizes come from the same art file as
// the game's sprites, drawn the same way. Depends on SDL2, SDL2_image; needs no SDL_Init.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/sdl/SdlHandles.h"

namespace vexlo::platform::sdl {

class SvgPicture {
  public:
    // The file's text; none (and a log line) when it cannot be read or has no sized <svg> root.
    static std::optional<std::string> Read(const std::filesystem::path& file);
    // svg drawn `width` pixels wide (height by the picture's shape); nullptr on failure.
    static SurfacePtr Rasterise(const std::string& svg, int width);
    // Rasterise, then write the PNG; false (and a log line) on failure.
    static bool WritePng(const std::string& svg, int width, const std::filesystem::path& png);
};

}  // namespace vexlo::platform::sdl

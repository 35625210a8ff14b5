// SDL2_image's SVG loader behind a text-in, surface-out call.
#include "platform/sdl/SvgPicture.h"

#include <SDL_image.h>

#include "files/AtomicFile.h"
#include "platform/os/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SvgRoot.h"

namespace vexlo::platform::sdl {

// Turns SVG text into pixels or a PNG file in steps that share no state: Read loads and checks the
// text, Rasterise draws it, and WritePng saves what Rasterise gives. Failures come back as an
// empty result or false.
std::optional<std::string> SvgPicture::Read(const std::filesystem::path& file) {
    files::ReadResult read = files::AtomicFile::Read(file, SpriteLibrary::kMaxSvgBytes);
    if (!read.ok()) {
        Log::Warning("Picture not read: " + file.string() +
                     (read.why.empty() ? std::string() : " (" + read.why + ")"));
        return std::nullopt;
    }
    // The loader leaks on some malformed files; never hand it one without a proper root.
    if (const SvgRoot::Check root = SvgRoot::Read(read.text); !root.size) {
        Log::Warning("Picture unreadable: " + file.string() + " (" + root.why + ")");
        return std::nullopt;
    }
    // A member of a local is not moved by return alone; without std::move the whole text would be
    // copied.
    return std::move(read.text);
}

SurfacePtr SvgPicture::Rasterise(const std::string& svg, int width) {
    if (width <= 0) return nullptr;
    // The stream reads svg's own bytes without copying them, so svg must outlive it.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    // Height 0 lets the loader derive it from the width. The loader leaves the stream open, hence
    // the close below.
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, width, 0));
    SDL_RWclose(rw);
    return surface;
}

bool SvgPicture::WritePng(const std::string& svg, int width, const std::filesystem::path& png) {
    const SurfacePtr surface = Rasterise(svg, width);
    if (!surface || IMG_SavePNG(surface.get(), png.c_str()) != 0) {
        Log::Warning("Picture not written: " + png.string() + " (" + IMG_GetError() + ")");
        return false;
    }
    return true;
}

}  // namespace vexlo::platform::sdl

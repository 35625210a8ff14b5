// vexlo-render-icon: the build's step from the game's icon art to the desktop's PNG sizes.
// Usage: vexlo-render-icon SVG OUTDIR NAME SIZE...; writes OUTDIR/<SIZE>x<SIZE>/apps/NAME.png
// for each size (the icon theme's layout) and exits 1 when any cannot be made.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/sdl/SvgPicture.h"

namespace {

constexpr int kMaxSize = 1024;

bool RenderSize(const std::string& svg, const std::filesystem::path& outDir, const char* name,
                std::string_view sizeText) {
    int size = 0;
    const auto [end, ec] = std::from_chars(sizeText.begin(), sizeText.end(), size);
    if (ec != std::errc() || end != sizeText.end() || size < 1 || size > kMaxSize) {
        std::cerr << "vexlo-render-icon: not a size from 1 to " << kMaxSize << ": " << sizeText
                  << "\n";
        return false;
    }
    const std::string side = std::to_string(size);
    const std::filesystem::path folder = outDir / (side + "x" + side) / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path png = folder / (std::string(name) + ".png");
    if (error || !vexlo::platform::sdl::SvgPicture::WritePng(svg, size, png)) {
        std::cerr << "vexlo-render-icon: cannot write " << png << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: vexlo-render-icon SVG OUTDIR NAME SIZE...\n";
        return 2;
    }
    const auto svg = vexlo::platform::sdl::SvgPicture::Read(argv[1]);
    if (!svg) {
        std::cerr << "vexlo-render-icon: cannot read the picture " << argv[1] << "\n";
        return 1;
    }
    bool ok = true;
    for (int i = 4; i < argc; ++i) ok = RenderSize(*svg, argv[2], argv[3], argv[i]) && ok;
    return ok ? 0 : 1;
}

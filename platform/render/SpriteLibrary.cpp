// SVG sizes from the root element (SvgRoot); nothing else of the file is read here.
#include "platform/render/SpriteLibrary.h"

#include "files/AtomicFile.h"
#include "platform/os/Log.h"
#include "platform/render/SvgRoot.h"

namespace vexlo::platform {

// Maps art names to files and hands out sprites sized from the SVG root. Get looks in the cache
// first and calls Load on a miss; Load goes through ArtPath, which vets the name, and LoadSvgText,
// which reads the file. Failed loads are cached like good ones, so a file added later is not
// noticed by the same library.
SpriteLibrary::SpriteLibrary(std::filesystem::path artDirectory) : dir_(std::move(artDirectory)) {}

std::optional<Vector2> SpriteLibrary::ParseSvgSize(std::string_view svg) {
    return SvgRoot::Read(svg).size;
}

std::optional<std::filesystem::path> SpriteLibrary::ArtPath(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    const std::filesystem::path rel(name);
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel) {
        if (part == ".." || part == ".") return std::nullopt;
    }
    // The extension is appended to the name, not swapped in, so a name with a dot keeps it: a.b
    // becomes a.b.svg.
    return dir_ / (std::string(name) + kExtension);
}

std::optional<std::string> SpriteLibrary::LoadSvgText(std::string_view name) const {
    const auto path = ArtPath(name);
    if (!path) return std::nullopt;
    // The bounded reader never blocks: a FIFO or a device among the art is refused at once
    // instead of holding the frame up.
    files::ReadResult read = files::AtomicFile::Read(*path, kMaxSvgBytes);
    if (!read.ok()) return std::nullopt;
    return std::move(read.text);
}

SpriteLibrary::Entry SpriteLibrary::Load(std::string_view name) {
    // Tested apart from the read so the log can tell a refused name from an absent file; the
    // ArtPath results dereferenced below rely on it.
    if (!ArtPath(name)) {
        Log::Warning("Sprite art name refused: " + std::string(name));
        return {{100, 100}, true};
    }
    const auto text = LoadSvgText(name);
    if (!text) {
        Log::Warning("Sprite art not found: " + ArtPath(name)->string());
        return {{100, 100}, true};
    }
    const SvgRoot::Check root = SvgRoot::Read(*text);
    if (root.size) return {*root.size, false};
    Log::Warning("Sprite art without a size: " + ArtPath(name)->string() + " (" + root.why + ")");
    // The file was read, so it is not marked missing; just its size falls back to the default.
    return {{100, 100}, false};
}

Sprite SpriteLibrary::Get(std::string_view name, Vector2 pivot) {
    auto it = entries_.find(name);
    if (it == entries_.end()) it = entries_.emplace(std::string(name), Load(name)).first;
    Sprite s;
    s.name = std::string(name);
    s.pixelSize = it->second.size;
    s.pivot = pivot;
    s.missing = it->second.missing;
    return s;
}

}  // namespace vexlo::platform

// SVG sizes from the root element; nothing else of the file is read here.
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <vector>

#include "platform/os/Log.h"

namespace vexlo::platform {

namespace {

// Value of attribute `name` inside the tag text, or none.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        const bool boundary = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' ||
                                         tag[at - 1] == '\t' || tag[at - 1] == '\r');
        std::size_t p = at + name.size();
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (boundary && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && tag[p] == ' ') ++p;
            if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
            const char quote = tag[p];
            const std::size_t end = tag.find(quote, p + 1);
            if (end == std::string_view::npos) return std::nullopt;
            return tag.substr(p + 1, end - p - 1);
        }
        at += name.size();
    }
    return std::nullopt;
}

// Numbers separated by spaces or commas; a trailing unit such as "px" ends a number.
std::vector<float> Numbers(std::string_view text) {
    std::vector<float> out;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        while (p < end && (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n')) ++p;
        if (p >= end) break;
        float v = 0;
        auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc()) break;
        out.push_back(v);
        p = next;
        while (p < end && std::isalpha(static_cast<unsigned char>(*p))) ++p;
    }
    return out;
}

}  // namespace

SpriteLibrary::SpriteLibrary(std::filesystem::path artDirectory) : dir_(std::move(artDirectory)) {}

std::optional<Vector2> SpriteLibrary::ParseSvgSize(std::string_view svg) {
    const std::size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = svg.substr(open, close - open);
    // A picture larger than this is a broken file, not art.
    constexpr float kMaxSide = 100000;
    auto sane = [](float w, float h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; };
    if (auto vb = Attribute(tag, "viewBox")) {
        const auto n = Numbers(*vb);
        if (n.size() == 4 && sane(n[2], n[3])) return Vector2{n[2], n[3]};
    }
    const auto w = Attribute(tag, "width");
    const auto h = Attribute(tag, "height");
    if (w && h) {
        const auto nw = Numbers(*w);
        const auto nh = Numbers(*h);
        if (nw.size() == 1 && nh.size() == 1 && sane(nw[0], nh[0])) {
            return Vector2{nw[0], nh[0]};
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> SpriteLibrary::ArtPath(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    const std::filesystem::path rel(name);
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel) {
        if (part == ".." || part == ".") return std::nullopt;
    }
    return dir_ / (std::string(name) + kExtension);
}

std::optional<std::string> SpriteLibrary::LoadSvgText(std::string_view name) const {
    const auto path = ArtPath(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0));
    std::string text(std::min(size, kMaxSvgBytes), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return text;
}

SpriteLibrary::Entry SpriteLibrary::Load(std::string_view name) {
    if (!ArtPath(name)) {
        Log::Warning("Sprite art name refused: " + std::string(name));
        return {{100, 100}, true};
    }
    const auto text = LoadSvgText(name);
    if (!text) {
        Log::Warning("Sprite art not found: " + ArtPath(name)->string());
        return {{100, 100}, true};
    }
    if (auto size = ParseSvgSize(*text)) return {*size, false};
    Log::Warning("Sprite art without a size: " + ArtPath(name)->string());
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

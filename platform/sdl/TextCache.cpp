// Text surfaces come from TTF_RenderUTF8_Blended_Wrapped, which handles "\n" and wrapping.
#include "platform/sdl/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/os/Log.h"

namespace vexlo::platform::sdl {

namespace {

int CodePoints(const std::string& s) {
    return static_cast<int>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

int TtfAlign(TextKey::Align a) {
    switch (a) {
        case TextKey::Align::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextKey::Align::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextKey::Align::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// Longer texts are cut (at a character boundary): no label of the game comes near this.
constexpr std::size_t kMaxTextBytes = 2048;
// A text whose picture would be larger than this on a side is not drawn at all.
constexpr long kMaxTextSide = 8192;

std::string Cut(const std::string& s) {
    if (s.size() <= kMaxTextBytes) return s;
    std::size_t end = kMaxTextBytes;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return s.substr(0, end);
}

// Rough height of the wrapped text, from its one-line width, before SDL_ttf does the work.
long EstimatedHeight(TTF_Font* font, const std::string& text, int wrapWidth, int* lineWidth) {
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    *lineWidth = w;
    long lines = 1 + static_cast<long>(std::count(text.begin(), text.end(), '\n'));
    if (wrapWidth > 0) lines += 2L * w / wrapWidth;  // words rarely fill a line
    return lines * TTF_FontLineSkip(font);
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts) {}

TextCache::Entry TextCache::Build(const TextKey& key) {
    ++builds_;
    Entry e;
    TTF_Font* font = fonts_.Get(key.pixels, key.bold);
    if (key.text.empty()) {
        e.height = font ? TTF_FontLineSkip(font) : key.pixels;
        return e;
    }
    if (!font) {
        // Rough size of the missing text, so the placeholder covers about the same area.
        const int lines = 1 + static_cast<int>(std::count(key.text.begin(), key.text.end(), '\n'));
        e.width = std::max(1, static_cast<int>(0.55 * key.pixels * CodePoints(key.text) / lines));
        if (key.wrapWidth > 0) e.width = std::min(e.width, key.wrapWidth);
        e.height = static_cast<int>(std::lround(1.2 * key.pixels * lines));
        return e;
    }
    const std::string text = Cut(key.text);
    // A box narrower than one glyph would put every character on its own line.
    const int wrap = key.wrapWidth > 0 ? std::max(key.wrapWidth, key.pixels) : 0;
    int lineWidth = 0;
    if (EstimatedHeight(font, text, wrap, &lineWidth) > kMaxTextSide ||
        (wrap == 0 && lineWidth > kMaxTextSide)) {
        Log::Warning("Text too large to draw: " + std::to_string(key.text.size()) + " bytes at " +
                     std::to_string(key.pixels) + " px");
        return e;
    }
    TTF_SetFontWrappedAlign(font, TtfAlign(key.align));
    const SDL_Color color{key.r, key.g, key.b, 255};
    SurfacePtr surface(
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, static_cast<Uint32>(wrap)));
    if (!surface) {
        Log::Warning(std::string("Text not rendered: ") + TTF_GetError());
        e.height = TTF_FontLineSkip(font);
        return e;
    }
    e.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (e.texture) SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    e.width = surface->w;
    e.height = surface->h;
    return e;
}

TextCache::Texture TextCache::Get(const TextKey& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) it = entries_.emplace(key, Build(key)).first;
    it->second.lastUsed = frame_;
    return {it->second.texture.get(), it->second.width, it->second.height};
}

void TextCache::BeginFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    std::erase_if(entries_,
                  [this](const auto& e) { return frame_ - e.second.lastUsed > kEvictFrames; });
}

}  // namespace vexlo::platform::sdl

// Text surfaces come from TTF_RenderUTF8_Blended_Wrapped, which handles "\n" and wrapping.
#include "platform/sdl/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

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
    TTF_SetFontWrappedAlign(font, TtfAlign(key.align));
    const SDL_Color color{key.r, key.g, key.b, 255};
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), color,
                                                      static_cast<Uint32>(key.wrapWidth)));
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

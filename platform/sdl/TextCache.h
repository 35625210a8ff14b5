// Textures of rendered text (SDL2_ttf, blended, UTF-8), keyed by everything that changes the
// pixels: text, pixel size, weight, colour, wrap width and line alignment. Drawing the same text
// again, moving it or fading it (alpha is applied at draw time) reuses the texture; a change of
// text, size or colour builds a new one. Entries unused for kEvictFrames frames are freed.
// Without a font the entry has no texture but an estimated size (drawn as a placeholder).
// Depends on FontLibrary, SDL2_ttf. Main thread only.
#pragma once

#include <SDL.h>

#include <compare>
#include <map>
#include <string>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlHandles.h"

namespace vexlo::platform::sdl {

struct TextKey {
    enum class Align { Left, Center, Right };
    std::string text;
    int pixels = 32;
    bool bold = false;
    Uint8 r = 0, g = 0, b = 0;
    int wrapWidth = 0;  // 0: break only at "\n"
    Align align = Align::Left;

    auto operator<=>(const TextKey&) const = default;
};

class TextCache {
  public:
    static constexpr int kEvictFrames = 600;

    struct Texture {
        SDL_Texture* texture = nullptr;  // nullptr: no font (draw a placeholder) or empty text
        int width = 0;
        int height = 0;
    };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts);

    Texture Get(const TextKey& key);
    void BeginFrame();

    int builds() const { return builds_; }
    int size() const { return static_cast<int>(entries_.size()); }

  private:
    struct Entry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        long lastUsed = 0;
    };
    Entry Build(const TextKey& key);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::map<TextKey, Entry> entries_;
    long frame_ = 0;
    int builds_ = 0;
};

}  // namespace vexlo::platform::sdl

// SVG bytes are read once per name; rasterisation happens per (name, scale step).
#include "platform/sdl/SpriteTextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/os/Log.h"

namespace vexlo::platform::sdl {

namespace {

// Every pixel fully opaque: such art (a full-screen background) can be drawn without blending,
// which the software renderer does several times faster.
bool IsOpaque(SDL_Surface* surface) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4) return false;
    const std::uint32_t amask = surface->format->Amask;
    if (amask == 0) return true;
    if (SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & amask) != amask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

// The largest rectangle, inset by the same amount from every side, whose pixels all have full
// alpha (a rounded panel's inside); empty when there is none.
SDL_Rect OpaqueInside(SDL_Surface* surface) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4) return {0, 0, 0, 0};
    const std::uint32_t amask = surface->format->Amask;
    const int w = surface->w;
    const int h = surface->h;
    if (amask == 0) return {0, 0, w, h};
    if (SDL_LockSurface(surface) != 0) return {0, 0, 0, 0};
    // Counts of see-through pixels above and left of each corner (w + 1 by h + 1).
    std::vector<int> sum(static_cast<std::size_t>(w + 1) * static_cast<std::size_t>(h + 1), 0);
    auto at = [&](int x, int y) -> int& {
        return sum[static_cast<std::size_t>(y) * static_cast<std::size_t>(w + 1) +
                   static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x) {
            const int clear = (row[x] & amask) != amask ? 1 : 0;
            at(x + 1, y + 1) = clear + at(x, y + 1) + at(x + 1, y) - at(x, y);
        }
    }
    SDL_UnlockSurface(surface);
    auto solid = [&](int inset) {
        const int x0 = inset, y0 = inset, x1 = w - inset, y1 = h - inset;
        if (x1 <= x0 || y1 <= y0) return false;
        return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0) == 0;
    };
    int lo = 0;
    int hi = std::min(w, h) / 2;
    if (!solid(hi)) {
        // Binary search for the smallest inset that is solid (solid stays solid inward).
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (solid(mid)) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
    } else {
        lo = hi;
    }
    if (!solid(lo)) return {0, 0, 0, 0};
    return {lo, lo, w - 2 * lo, h - 2 * lo};
}

constexpr int kCheckerSize = 64;
constexpr int kCheckerCell = 8;

SurfacePtr MakeChecker() {
    SurfacePtr s(
        SDL_CreateRGBSurfaceWithFormat(0, kCheckerSize, kCheckerSize, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return s;
    const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
    const Uint32 black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    for (int y = 0; y < kCheckerSize; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kCheckerSize; ++x) {
            row[x] = ((x / kCheckerCell + y / kCheckerCell) % 2 == 0) ? magenta : black;
        }
    }
    return s;
}

}  // namespace

SpriteTextureCache::SpriteTextureCache(SDL_Renderer* renderer, const SpriteLibrary& library)
    : renderer_(renderer), library_(library) {}

int SpriteTextureCache::StepFor(float scale) {
    if (!(scale > 0) || !std::isfinite(scale)) return kMinStep;
    // Round up, but let sizes up to a quarter step above a step use it (at most 4.4% of
    // upscaling), so the art's natural size and float noise around it share one texture.
    const int step = static_cast<int>(std::ceil(std::log2(scale) * kStepsPerOctave - 0.25));
    return std::max(step, kMinStep);
}

float SpriteTextureCache::ScaleOf(int step) {
    return std::exp2(static_cast<float>(step) / kStepsPerOctave);
}

SDL_Texture* SpriteTextureCache::Placeholder() {
    if (!placeholder_) {
        SurfacePtr s = MakeChecker();
        if (s) placeholder_.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
        if (placeholder_) SDL_SetTextureBlendMode(placeholder_.get(), SDL_BLENDMODE_BLEND);
    }
    return placeholder_.get();
}

const std::string* SpriteTextureCache::SvgText(const std::string& name) {
    if (auto it = svgText_.find(name); it != svgText_.end()) return &it->second;
    if (broken_.contains(name)) return nullptr;
    std::optional<std::string> text = library_.LoadSvgText(name);
    if (!text) {
        broken_.insert(name);
        const auto path = library_.ArtPath(name);
        Log::Warning("Sprite art not found: " + (path ? path->string() : name));
        return nullptr;
    }
    // The SVG loader leaks on some malformed files; never hand it one without a proper root.
    if (!SpriteLibrary::ParseSvgSize(*text)) {
        broken_.insert(name);
        Log::Warning("Sprite art unreadable: " + name + " (no <svg> element with a size)");
        return nullptr;
    }
    return &svgText_.emplace(name, std::move(*text)).first->second;
}

SpriteTextureCache::Entry SpriteTextureCache::Rasterise(const Sprite& sprite, int step) {
    const std::string* svg = SvgText(sprite.name);
    if (!svg) return {};
    // Stay under the texture limit whatever the requested scale.
    const float longest = std::max(sprite.pixelSize.x, sprite.pixelSize.y);
    while (step > kMinStep && longest * ScaleOf(step) > kMaxTextureSide) --step;
    const int width = std::max(1, static_cast<int>(std::ceil(sprite.pixelSize.x * ScaleOf(step))));
    SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
    SurfacePtr surface(rw ? IMG_LoadSizedSVG_RW(rw, width, 0) : nullptr);
    if (rw) SDL_RWclose(rw);
    ++rasterisations_;
    if (!surface) {
        if (broken_.insert(sprite.name).second) {
            Log::Warning("Sprite art unreadable: " + sprite.name + " (" + IMG_GetError() + ")");
        }
        svgText_.erase(sprite.name);
        return {};
    }
    const bool opaque = IsOpaque(surface.get());
    const SDL_Rect inner = OpaqueInside(surface.get());
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) {
        Log::Warning("Sprite texture not made: " + sprite.name + " at " +
                     std::to_string(surface->w) + "x" + std::to_string(surface->h) + " (" +
                     SDL_GetError() + ")");
    } else {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
    // An opaque picture is drawn unblended and keeps its pixels (a backdrop that drifts is
    // compared by them); the frame composer reads them on the main thread only.
    SurfacePtr pixels = opaque && texture ? std::move(surface) : nullptr;
    return Entry{std::move(texture), frame_, opaque, inner, std::move(pixels)};
}

SDL_Texture* SpriteTextureCache::Get(const Sprite& sprite, Vector2 pixels, bool* opaque) {
    return Find(sprite, pixels, opaque).texture;
}

Picture SpriteTextureCache::Find(const Sprite& sprite, Vector2 pixels, bool* opaque) {
    if (opaque) *opaque = false;
    // A sprite marked missing was already reported by its library.
    if (sprite.missing || !sprite.valid() || broken_.contains(sprite.name)) {
        return {Placeholder()};
    }
    const float sx = sprite.pixelSize.x > 0 ? pixels.x / sprite.pixelSize.x : 1;
    const float sy = sprite.pixelSize.y > 0 ? pixels.y / sprite.pixelSize.y : 1;
    const int step = StepFor(std::max(sx, sy));
    Key key{sprite.name, step};
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        Entry e = Rasterise(sprite, step);
        if (!e.texture) return {Placeholder()};
        it = textures_.emplace(std::move(key), std::move(e)).first;
    }
    Entry& e = it->second;
    e.lastUsed = frame_;
    if (opaque) *opaque = e.opaque;
    return {e.texture.get(), e.inner, e.pixels.get()};
}

void SpriteTextureCache::BeginFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    std::erase_if(textures_,
                  [this](const auto& e) { return frame_ - e.second.lastUsed > kEvictFrames; });
}

}  // namespace vexlo::platform::sdl

// SVG bytes are read once per name; rasterisation happens per (name, scale step).
#include "platform/sdl/SpriteTextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/os/Log.h"

namespace vexlo::platform::sdl {

namespace {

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

TexturePtr SpriteTextureCache::SolidTwin(const SDL_Surface* pixels) {
    // The frames' own layout less its alpha, so a faded copy onto them is the fast kind.
    SurfacePtr solid(
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(pixels), SDL_PIXELFORMAT_XBGR8888, 0));
    TexturePtr texture(solid ? SDL_CreateTextureFromSurface(renderer_, solid.get()) : nullptr);
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
    return texture;
}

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

std::shared_ptr<const std::string> SpriteTextureCache::SvgText(const std::string& name) {
    if (auto it = svgText_.find(name); it != svgText_.end()) return it->second;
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
    auto shared = std::make_shared<const std::string>(std::move(*text));
    svgText_.emplace(name, shared);
    return shared;
}

SpriteTextureCache::Key SpriteTextureCache::KeyOf(const Sprite& sprite, Steps steps) {
    // Stay under the texture limit whatever the requested scale.
    const auto within = [](float art, int step) {
        while (step > kMinStep && art * ScaleOf(step) > kMaxTextureSide) --step;
        return step;
    };
    const auto side = [](float art, int step) {
        return std::max(1, static_cast<int>(std::ceil(art * ScaleOf(step))));
    };
    const Vector2 art = sprite.pixelSize;
    if (steps.x == steps.y) {
        // One step for both, held back by the longer side, so the picture keeps the art's shape.
        const int step = within(std::max(art.x, art.y), steps.x);
        steps = {step, step};
    } else {
        steps = {within(art.x, steps.x), within(art.y, steps.y)};
    }
    return {sprite.name, side(art.x, steps.x), side(art.y, steps.y)};
}

SpriteTextureCache::Entry SpriteTextureCache::MakeEntry(const std::string& name,
                                                        SvgRasteriser::Result r) {
    ++rasterisations_;
    if (!r.surface) {
        if (broken_.insert(name).second) {
            Log::Warning("Sprite art unreadable: " + name + " (" + r.error + ")");
        }
        svgText_.erase(name);
        return {};
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, r.surface.get()));
    if (!texture) {
        Log::Warning("Sprite texture not made: " + name + " at " + std::to_string(r.surface->w) +
                     "x" + std::to_string(r.surface->h) + " (" + SDL_GetError() + ")");
    } else {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
    // An opaque picture is drawn unblended and keeps its pixels (a backdrop that drifts is
    // compared by them); the frame composer reads them on the main thread only.
    SurfacePtr pixels = r.opaque && texture ? std::move(r.surface) : nullptr;
    std::shared_ptr<const RowEdges> edges = pixels ? RowEdges::Of(pixels.get()) : nullptr;
    return Entry{std::move(texture), frame_,           r.opaque, r.inner,
                 std::move(pixels),  std::move(edges), nullptr};
}

SpriteTextureCache::Entry SpriteTextureCache::Rasterise(const Sprite& sprite, Steps steps) {
    const std::shared_ptr<const std::string> svg = SvgText(sprite.name);
    if (!svg) return {};
    return MakeEntry(sprite.name, rasteriser_.Now(KeyOf(sprite, steps), svg));
}

void SpriteTextureCache::Prepare(const Sprite& sprite, Vector2 pixels) {
    if (sprite.missing || !sprite.valid() || broken_.contains(sprite.name)) return;
    Ahead(sprite, KeyOf(sprite, StepOf(sprite, pixels)));
}

void SpriteTextureCache::Ahead(const Sprite& sprite, const Key& key) {
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;  // kept for when it shows
        return;
    }
    if (const auto svg = SvgText(sprite.name)) rasteriser_.Ahead(key, svg);
}

SDL_Texture* SpriteTextureCache::Get(const Sprite& sprite, Vector2 pixels, bool* opaque) {
    return Find(sprite, pixels, opaque).texture;
}

SpriteTextureCache::Steps SpriteTextureCache::StepOf(const Sprite& sprite, Vector2 pixels) {
    const float sx = sprite.pixelSize.x > 0 ? pixels.x / sprite.pixelSize.x : 1;
    const float sy = sprite.pixelSize.y > 0 ? pixels.y / sprite.pixelSize.y : 1;
    const int x = StepFor(sx);
    const int y = StepFor(sy);
    if (std::abs(x - y) > kStretchSteps) return {x, y};
    const int both = std::max(x, y);
    return {both, both};
}

SpriteTextureCache::Entry* SpriteTextureCache::At(const Sprite& sprite, Steps steps) {
    Key key = KeyOf(sprite, steps);
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        Entry e = Rasterise(sprite, steps);
        if (!e.texture) return nullptr;
        it = textures_.emplace(std::move(key), std::move(e)).first;
    }
    return &it->second;
}

Picture SpriteTextureCache::Use(Entry& e, bool* opaque, bool faded) {
    e.lastUsed = frame_;
    if (faded && e.pixels && !e.solid) e.solid = SolidTwin(e.pixels.get());
    if (opaque) *opaque = e.opaque;
    return {e.texture.get(), e.inner, e.pixels.get(), e.edges.get(), e.solid.get()};
}

Picture SpriteTextureCache::Find(const Sprite& sprite, Vector2 pixels, bool* opaque, bool faded) {
    if (opaque) *opaque = false;
    // A sprite marked missing was already reported by its library.
    if (sprite.missing || !sprite.valid() || broken_.contains(sprite.name)) {
        return {Placeholder()};
    }
    Entry* e = At(sprite, StepOf(sprite, pixels));
    return e ? Use(*e, opaque, faded) : Picture{Placeholder()};
}

Picture SpriteTextureCache::FindAnimated(const Sprite& sprite, Vector2 pixels, float reach,
                                         bool* opaque, bool faded) {
    if (opaque) *opaque = false;
    if (sprite.missing || !sprite.valid() || broken_.contains(sprite.name)) {
        return {Placeholder()};
    }
    const Steps need = StepOf(sprite, pixels);
    const Steps target = reach > 1 ? StepOf(sprite, pixels * reach) : need;
    if (auto it = textures_.find(KeyOf(sprite, target)); it != textures_.end()) {
        return Use(it->second, opaque, faded);
    }
    // The smallest one it has from a step below the size now upward.
    if (auto it = textures_.lower_bound(KeyOf(sprite, need.Less(1)));
        it != textures_.end() && std::get<0>(it->first) == sprite.name) {
        // The one it grows to is made meanwhile, for when the animation ends there.
        if (reach > 1) Ahead(sprite, KeyOf(sprite, target));
        return Use(it->second, opaque, faded);
    }
    Entry* e = At(sprite, target);
    return e ? Use(*e, opaque, faded) : Picture{Placeholder()};
}

void SpriteTextureCache::BeginFrame() {
    ++frame_;
    // Pictures made ahead become textures now, before a frame asks for them.
    for (auto& [key, result] : rasteriser_.TakeDone()) {
        if (textures_.contains(key)) continue;
        Entry e = MakeEntry(std::get<0>(key), std::move(result));
        if (e.texture) textures_.emplace(key, std::move(e));
    }
    if (frame_ % 60 != 0) return;
    std::erase_if(textures_,
                  [this](const auto& e) { return frame_ - e.second.lastUsed > kEvictFrames; });
}

}  // namespace vexlo::platform::sdl

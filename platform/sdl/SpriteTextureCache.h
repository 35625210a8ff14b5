// Textures of sprites, rasterised from their SVG art with SDL2_image once per needed size and
// kept; pictures asked for ahead are made on a worker thread (SvgRasteriser). The needed size is
// quantised to scale steps of a quarter octave (about 19%), so a sprite drawn at a steady size is
// rasterised once and a growing one a few times; textures unused for kEvictFrames frames are freed.
// Art drawn stretched far beyond its own shape (a band across the screen) is made at the shape
// it shows, each side at its own step, not at its own shape scaled to cover the longer side.
// Missing or unreadable art logs one line per name and gives the shared placeholder (a magenta
// checker). Depends on SpriteLibrary, SDL2_image. Main thread.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/sdl/DrawOp.h"
#include "platform/sdl/RowEdges.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SvgRasteriser.h"

namespace vexlo::platform::sdl {

class SpriteTextureCache {
  public:
    static constexpr int kStepsPerOctave = 4;
    static constexpr int kMinStep = -5 * kStepsPerOctave;  // 1/32 of the art's size
    static constexpr int kMaxTextureSide = 4096;
    static constexpr int kEvictFrames = 600;
    // A side whose scale is more steps than this below the other's is stretched (3 octaves: a
    // band drawn over 8 times its own width); nearer its own shape the art keeps it.
    static constexpr int kStretchSteps = 3 * kStepsPerOctave;

    SpriteTextureCache(SDL_Renderer* renderer, const SpriteLibrary& library);

    // The texture for drawing sprite at about `pixels` (its on-screen width and height);
    // the placeholder when the art cannot be drawn. Never null. `opaque`, when given, tells
    // whether every pixel of the picture is fully opaque (then it may be drawn unblended).
    SDL_Texture* Get(const Sprite& sprite, Vector2 pixels, bool* opaque = nullptr);
    // The same with what the frame composer uses: the picture's fully opaque inside and, for a
    // fully opaque picture, its pixels; `faded`: it is drawn see-through, and a fully opaque
    // picture then comes with its twin without alpha (Picture::solid), made on first use.
    Picture Find(const Sprite& sprite, Vector2 pixels, bool* opaque = nullptr, bool faded = false);
    // For a sprite whose scale is being animated up to `reach` times its size now: a picture
    // it already has near that size (from one step smaller up) is drawn scaled rather than a new
    // one made for each step the animation passes; a new one is made at the size it reaches.
    Picture FindAnimated(const Sprite& sprite, Vector2 pixels, float reach, bool* opaque = nullptr,
                         bool faded = false);
    // Asks for the picture of sprite at about `pixels` ahead of the frame that will show it
    // (off screen, on a screen not opened yet): made on a worker thread meanwhile, and kept
    // from being freed while it is asked for.
    void Prepare(const Sprite& sprite, Vector2 pixels);
    SDL_Texture* Placeholder();
    // Frees textures not used for a while; call once per frame.
    void BeginFrame();

    // The quantisation: the scale step holding `scale`, and that step's scale.
    static int StepFor(float scale);
    static float ScaleOf(int step);

    int rasterisations() const { return rasterisations_; }
    int size() const { return static_cast<int>(textures_.size()); }

  private:
    // Art name, width and height in pixels: sprites of one art drawn from different sizes (a
    // grid of cells stretched over boards of different sizes) get pictures of their own.
    using Key = SvgRasteriser::Key;
    struct Entry {
        TexturePtr texture;
        long lastUsed = 0;
        bool opaque = false;
        SDL_Rect inner{0, 0, 0, 0};             // fully opaque inside
        SurfacePtr pixels;                      // kept for fully opaque pictures
        std::shared_ptr<const RowEdges> edges;  // of those pixels
        TexturePtr solid;                       // those pixels without alpha, once faded
    };

    // The scale step of each side: the same for art drawn at (about) its own shape.
    struct Steps {
        int x = 0;
        int y = 0;
        Steps Less(int n) const { return {x - n, y - n}; }
    };

    Entry Rasterise(const Sprite& sprite, Steps steps);
    Entry MakeEntry(const std::string& name, SvgRasteriser::Result r);
    // An opaque picture's pixels as a texture without alpha (nullptr when it cannot be made).
    TexturePtr SolidTwin(const SDL_Surface* pixels);
    // The art and its size in pixels at those steps (kept within kMaxTextureSide).
    static Key KeyOf(const Sprite& sprite, Steps steps);
    // The sprite's texture at those steps, made when missing; nullptr when its art is unusable.
    Entry* At(const Sprite& sprite, Steps steps);
    Picture Use(Entry& e, bool* opaque, bool faded);
    // The steps that hold the sprite drawn at `pixels`.
    static Steps StepOf(const Sprite& sprite, Vector2 pixels);
    // Has the picture of that key made on the worker unless it is there already.
    void Ahead(const Sprite& sprite, const Key& key);
    std::shared_ptr<const std::string> SvgText(const std::string& name);

    SDL_Renderer* renderer_;
    const SpriteLibrary& library_;
    std::map<Key, Entry> textures_;
    std::map<std::string, std::shared_ptr<const std::string>> svgText_;  // file contents
    std::set<std::string> broken_;  // names already logged as unusable
    TexturePtr placeholder_;
    long frame_ = 0;
    int rasterisations_ = 0;
    SvgRasteriser rasteriser_;  // last: its worker stops before the rest goes
};

}  // namespace vexlo::platform::sdl

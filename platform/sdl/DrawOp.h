// One drawing call of a frame, as the SDL renderer takes it, with every piece of state its pixels
// depend on (texture, its blend mode and colour and alpha mods, rectangles, angle, vertices), so
// two frames' calls can be compared and a call run later gives the same pixels. Bounds are the
// frame pixels a call may touch (SDL's top-left coordinates), with a margin for SDL's rounding.
// Textures are compared by address: a texture on screen was used by the frame just recorded, so
// the caches cannot have freed it and handed its address to another. Depends on SDL2.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

namespace vexlo::platform::sdl {

class RowEdges;

// A texture as the caches know it: what part of it is fully opaque, and (for opaque pictures)
// its pixels on the CPU, which dirty-region search compares.
struct Picture {
    SDL_Texture* texture = nullptr;
    SDL_Rect inner{0, 0, 0, 0};  // texture pixels of full alpha, inside it; empty: none known
    const SDL_Surface* pixels = nullptr;
    const RowEdges* edges = nullptr;  // where the pixels' rows change colour, when known
    // Opaque pictures: the same pixels without an alpha channel, for drawing faded (the
    // software renderer blends that some twenty times faster than pixels with their own alpha).
    SDL_Texture* solid = nullptr;
};

struct DrawOp {
    enum class Kind : std::uint8_t {
        Clear,     // the whole frame in `color`
        Copy,      // SDL_RenderCopyF: a texture rectangle to a frame rectangle
        CopyEx,    // SDL_RenderCopyExF: the same turned by `angle` about its centre, or flipped
        Geometry,  // SDL_RenderGeometry of one quad (two triangles), textured or flat
    };

    Kind kind = Kind::Clear;
    SDL_Texture* texture = nullptr;  // none: a flat fill
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Color color{0, 0, 0, 255};  // Clear: the colour; copies: the texture's colour/alpha mod
    bool wholeSource = true;        // copies: passes the whole texture (src then covers it)
    SDL_Rect src{};                 // copies: the texture's part drawn
    SDL_FRect dst{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    std::array<SDL_Vertex, 4> vertices{};  // Geometry: corners in the picture's order
    SDL_Rect bounds{};                     // pixels it may touch, within the frame
    // Cut by a clip rectangle, it draws the pixels inside exactly as uncut. SDL's software
    // renderer makes a turned or mirrored copy as a whole picture first and then copies it
    // pixel for pixel, and rasterises geometry pixel by pixel: those cut exactly, as do a clear
    // and a copy onto whole pixels at its own size. A plain copy to another size (CopyEx with
    // no turn and no mirroring is one) samples from where the cut falls, so it must be drawn
    // whole (FrameComposerTest checks both).
    bool clippable = false;
    SDL_Rect opaque{0, 0, 0, 0};          // frame pixels it covers fully, whatever lay below
    const SDL_Surface* pixels = nullptr;  // the texture's own pixels, when kept (see Picture)
    const RowEdges* edges = nullptr;      // and where their rows change colour

    static DrawOp Clear(SDL_Color color, SDL_Point frame);
    static DrawOp Copy(const Picture& picture, SDL_BlendMode blend, SDL_Color mod,
                       const SDL_Rect* src, const SDL_FRect& dst, SDL_Point frame);
    static DrawOp CopyEx(const Picture& picture, SDL_BlendMode blend, SDL_Color mod,
                         const SDL_Rect& src, const SDL_FRect& dst, double angle,
                         SDL_RendererFlip flip, SDL_Point frame);
    static DrawOp Geometry(SDL_Texture* texture, SDL_BlendMode blend,
                           const std::array<SDL_Vertex, 4>& vertices, SDL_Point frame);

    // A copy onto whole pixels at its own size, neither turned nor mirrored: each source pixel
    // lands on one frame pixel.
    bool PixelForPixel() const;
    // Sets the state and makes the call.
    void Run(SDL_Renderer* renderer) const;
    // Same call, same state (bounds follow from them).
    bool operator==(const DrawOp& other) const;
};

// Rectangle helpers in frame pixels.
bool Empty(const SDL_Rect& r);
bool Overlaps(const SDL_Rect& a, const SDL_Rect& b);
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner);
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b);
SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b);
long Area(const SDL_Rect& r);

}  // namespace vexlo::platform::sdl

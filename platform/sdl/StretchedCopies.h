// Pictures drawn stretched, kept stretched to their size on the frame, so a region redraw can
// cut them exactly. SDL's software renderer draws a picture of linear scaling to another size,
// blended or tinted, by stretching the whole part into a temporary picture of the target's
// format and then copying that pixel for pixel with the call's blend and tint: the same stretch
// made once and copied the same way gives the same pixels, and a pixel-for-pixel copy cuts
// exactly, so a small region no longer pays for the whole picture. Only for the software
// renderer (others filter while they draw). Main thread only.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/sdl/DrawOp.h"
#include "platform/sdl/SdlHandles.h"

namespace vexlo::platform::sdl {

class StretchedCopies {
  public:
    // Kept pictures, at most (in bytes; a full-screen one is some 3.7 MB).
    static constexpr long kMaxBytes = 32L << 20;

    explicit StretchedCopies(SDL_Renderer* renderer);
    StretchedCopies(const StretchedCopies&) = delete;
    StretchedCopies& operator=(const StretchedCopies&) = delete;

    // The call drawn from its stretched picture (made now, on a target of `format`, unless
    // `make` is false), or false when the call is not one the software renderer stretches
    // first, or the picture cannot be had.
    bool Cut(const DrawOp& op, Uint32 format, SDL_Point frame, bool make, DrawOp* cut);
    // Drops the pictures no call of the frame draws: a texture one of its calls draws is
    // alive, so a kept texture address stands for that texture while it is kept.
    void KeepOnly(const std::vector<DrawOp>& ops);
    void Clear();
    // Both calls draw one picture stretched alike (tint and blend aside).
    static bool SameStretch(const DrawOp& a, const DrawOp& b);
    std::size_t count() const { return kept_.size(); }

  private:
    struct Kept {
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_Point size;
        TexturePtr stretched;
        // The call draws this picture stretched to this size.
        bool DrawnBy(const DrawOp& op) const;
    };
    // The frame rectangle the renderer draws the call onto (it cuts the fractions off).
    static SDL_Rect Placed(const DrawOp& op);
    bool Stretches(const DrawOp& op, SDL_Point frame) const;
    SDL_Texture* Make(const DrawOp& op, SDL_Point size, Uint32 format);

    SDL_Renderer* renderer_;
    bool software_ = false;
    std::vector<Kept> kept_;
    long bytes_ = 0;
};

}  // namespace vexlo::platform::sdl

// Puts a frame's draw calls on the frame target doing as little as gives the same pixels as
// running them all: nothing when they are the calls already on screen; only a region when a few
// changed; else all of them. A region is the bounds of the changed calls, grown until every call
// touching it lies wholly inside (or is cut by the frame's edge only), so each call it runs draws
// exactly as in a whole frame. Below the region the picture comes from a base: a copy of the
// frame after its first calls (those that changed least lately: the background under a pulsing
// glow), else the frame's clear colour. Region and base are plain copies and fills on the same
// pixel format, so a composed frame equals a whole one bit for bit. Main thread only.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <vector>

#include "platform/sdl/DrawOp.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/StretchedCopies.h"

namespace vexlo::platform::sdl {

class FrameComposer {
  public:
    enum class Outcome { Unchanged, Region, Whole };
    // Frames drawn in parts, without a base, before a whole one makes a base.
    static constexpr int kRebaseFrames = 30;

    explicit FrameComposer(SDL_Renderer* renderer) : renderer_(renderer), stretched_(renderer) {}
    FrameComposer(const FrameComposer&) = delete;
    FrameComposer& operator=(const FrameComposer&) = delete;

    // Draws `ops` onto target (nullptr: the renderer's own output) of that size and pixel
    // format, given that the target shows the calls passed last time (unless Forget was called
    // since). Keeps `ops` as the calls on screen (the vector is swapped, not copied).
    Outcome Compose(std::vector<DrawOp>& ops, SDL_Texture* target, SDL_Point size, Uint32 format);
    // The target's pixels are unknown (new target, lost contents): the next frame is whole.
    void Forget();

    // The rectangles the last frame drew (frame pixels, top-left origin; none when unchanged).
    const std::vector<SDL_Rect>& lastRects() const { return lastRects_; }
    std::size_t baseIndex() const { return base_ ? baseAt_ : 0; }
    // Stretched pictures kept for cutting (see StretchedCopies).
    std::size_t stretchedCount() const { return stretched_.count(); }

    // Checking (tests and --check-frames): every frame drawn in part is also drawn whole aside
    // and compared; a difference is counted and logged. Slow.
    void SetChecking(bool on) { checking_ = on; }
    int mismatches() const { return mismatches_; }

  private:
    void DrawWhole(const std::vector<DrawOp>& ops, SDL_Texture* target);
    // False when the region would cost about as much as the whole frame (or there is nothing
    // to draw it over).
    bool DrawRegion(const std::vector<DrawOp>& ops, std::size_t changedFrom, std::size_t changedTo,
                    std::size_t oldChangedTo, SDL_Texture* target);
    // The first call the base does not cover for the next whole frame (0: no base).
    std::size_t ChooseBase(std::size_t count) const;
    // Pixels touched by redrawing rects over the calls [from, to); `uncut` set when one of
    // them must be drawn whole (onto the scratch frame).
    long RedrawCost(const std::vector<DrawOp>& ops, const std::vector<SDL_Rect>& rects,
                    std::size_t from, std::size_t to, bool* uncut);
    // The call i of a region as drawn cut exactly (itself, or from its stretched picture,
    // made when `make`), or false when it must be drawn whole.
    bool CutCall(const std::vector<DrawOp>& ops, std::size_t i, bool make, DrawOp* cut);
    // Brings the rectangles of canvas to what the calls before `to` draw: below them `below`
    // (the base), else the clear colour, then the calls [from, to) that touch them.
    void Redraw(const std::vector<DrawOp>& ops, const std::vector<SDL_Rect>& rects,
                std::size_t from, std::size_t to, SDL_Texture* canvas, SDL_Texture* below,
                bool uncut);
    // A frame-sized render target of the frame's format, made on first use.
    bool MakeTarget(TexturePtr& texture);
    // Checking: the target against the whole frame drawn aside.
    void Check(const std::vector<DrawOp>& ops, SDL_Texture* target);
    void Remember(std::size_t firstChanged);

    SDL_Renderer* renderer_;
    std::vector<DrawOp> shown_;
    bool known_ = false;  // the target shows shown_
    SDL_Point size_{0, 0};
    Uint32 format_ = 0;
    TexturePtr base_;                       // the frame after its first baseAt_ calls
    TexturePtr scratch_;                    // where calls that must be drawn whole go, for a region
    std::size_t baseAt_ = 0;                // 0: no usable base
    std::array<std::size_t, 16> recent_{};  // first changed call of the latest changes
    std::size_t recentCount_ = 0;
    StretchedCopies stretched_;
    // The calls of the frame being composed that differ from the shown ones.
    std::size_t changedFrom_ = 0;
    std::size_t changedTo_ = 0;
    std::vector<SDL_Rect> lastRects_;
    int sinceWhole_ = 0;
    bool checking_ = false;
    int mismatches_ = 0;
};

}  // namespace vexlo::platform::sdl

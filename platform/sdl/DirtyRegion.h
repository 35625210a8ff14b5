// The frame pixels that can differ between two frames whose draw calls share a first and a last
// part: what the calls in between (the frame's and the shown ones) touch, as rectangles.
// - Calls that only copy opaque pictures pixel for pixel (a backdrop that moved a pixel) are
//   compared by content, row by row: only the tiles whose pixels really differ are dirty, so a
//   drifting picture of flat colours dirties its edges, not the screen.
// - Pixels that a later, unchanged call covers opaquely (the inside of a board or a block) come
//   out the same whatever lies below: they are taken out.
// With as many calls on both sides, each run of changed calls is taken on its own (a drifting
// backdrop and a pulsing glow in one frame stay two small regions).
// Rectangles are merged on a coarse grid and stay within the frame. Depends on DrawOp.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/sdl/DrawOp.h"

namespace vexlo::platform::sdl {

class DirtyRegion {
  public:
    static constexpr int kTileWidth = 8;
    static constexpr int kTileHeight = 16;
    // More rectangles than this are merged into their bounding box.
    static constexpr std::size_t kMaxRects = 512;

    // `shown` and `next` agree on their first `from` calls and on the calls after shownTo and
    // nextTo. With `limit`, only what the calls before it draw is compared (a base that holds
    // the frame after its first calls); that needs as many calls on both sides.
    static std::vector<SDL_Rect> Between(const std::vector<DrawOp>& shown, std::size_t shownTo,
                                         const std::vector<DrawOp>& next, std::size_t nextTo,
                                         std::size_t from, SDL_Point frame,
                                         std::size_t limit = static_cast<std::size_t>(-1));

    // Copies an opaque picture pixel for pixel, so its effect is its pixels (see DrawOp).
    static bool CopiesPixels(const DrawOp& op);
    // The parts of r outside hole (up to four).
    static void Subtract(const SDL_Rect& r, const SDL_Rect& hole, std::vector<SDL_Rect>& out);

  private:
    // What one run of changed calls (shown and next) may touch.
    static std::vector<SDL_Rect> Changed(const DrawOp* shown, std::size_t shownCount,
                                         const DrawOp* next, std::size_t nextCount,
                                         SDL_Point frame);
    // Takes out what the opaque calls of next in [after, limit) cover, skipping changed ones.
    static void Uncover(std::vector<SDL_Rect>& rects, const std::vector<DrawOp>& next,
                        std::size_t after, std::size_t limit, const std::vector<char>* changed);
    // Tiles where the pixels the two sets of copies put on the frame differ.
    static std::vector<SDL_Rect> ByContent(const DrawOp* shown, std::size_t shownCount,
                                           const DrawOp* next, std::size_t nextCount,
                                           SDL_Point frame);
};

}  // namespace vexlo::platform::sdl

// Where each row of a picture changes colour: the x of every pixel unlike its left neighbour. A
// picture of flat colours and vertical gradients (a backdrop) has a few per row, so comparing
// the picture with itself moved sideways needs to look near those places only. Made once per
// opaque picture; none for a busy picture, where it would not pay. Depends on SDL2.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace vexlo::platform::sdl {

class RowEdges {
  public:
    // None when the picture has more than one edge in kMaxShare of its pixels (or is no
    // 32-bit picture).
    static std::shared_ptr<const RowEdges> Of(SDL_Surface* surface);
    static constexpr int kMaxShare = 16;

    // The edges of row y, left to right.
    std::span<const std::uint16_t> Row(int y) const {
        const auto row = static_cast<std::size_t>(y);
        return {xs_.data() + start_[row], start_[row + 1] - start_[row]};
    }

  private:
    std::vector<std::size_t> start_;  // per row, where its edges begin in xs_; one more at the end
    std::vector<std::uint16_t> xs_;
};

}  // namespace vexlo::platform::sdl

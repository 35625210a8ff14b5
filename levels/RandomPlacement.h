// Random boards for the level generator. Make: the main block (horizontal, length 2) in the
// exit row, then blocks of random orientation and length dropped on free cells until the
// wanted count is reached or no place is found; each board draws its own mix of lengths and
// orientations, so a run varies. Mutate: one small random change to a board (a block moved,
// added, removed or replaced), the step of a hill climb. Boards come out in canonical block
// order. Depends on core/.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Block.h"
#include "core/Board.h"
#include "levels/SeededRandom.h"

namespace vexlo::levels {

class RandomPlacement {
  public:
    struct Options {
        std::int32_t edge = 6;
        std::int32_t minBlocks = 4;  // the main block included
        std::int32_t maxBlocks = 13;
    };

    static core::Board Make(const Options& options, SeededRandom& random);
    // Never touches the main block; keeps the block count within the options.
    static core::Board Mutate(const core::Board& board, const Options& options,
                              SeededRandom& random);

  private:
    // Adds one random block on free cells; false when none was found in a few tries.
    static bool Drop(std::vector<core::Block>& blocks, std::int32_t edge, std::uint32_t longPercent,
                     std::uint32_t verticalPercent, SeededRandom& random);
};

}  // namespace vexlo::levels

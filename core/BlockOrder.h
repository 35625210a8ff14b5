// The canonical order of a board's blocks: the main block first, then the others by orientation,
// line (row or column) and position. Blocks of one orientation on one line can never pass each
// other, so every board reachable from a canonically ordered board is canonically ordered too,
// and two boards holding the same blocks in any order get the same canonical form. Pure C++.
#pragma once

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "core/Board.h"

namespace vexlo::core {

class BlockOrder {
  public:
    // The same board (same size, highlight -1) with its blocks after the first in canonical order.
    static Board Canonical(const Board& board) {
        auto blocks = std::make_shared<std::vector<Block>>(board.Blocks());
        if (blocks->size() > 2) std::sort(blocks->begin() + 1, blocks->end(), Less);
        return Board(Board::Edge{board.Width}, std::move(blocks));
    }

  private:
    static bool Less(const Block& a, const Block& b) {
        auto rank = [](const Block& x) {
            const bool h = x.IsHorizontal();
            return std::tuple(static_cast<int>(x.Orientation()), h ? x.Row() : x.Column(),
                              h ? x.Column() : x.Row(), x.Length());
        };
        return rank(a) < rank(b);
    }
};

}  // namespace vexlo::core

// The human form of one solved line: a heading with the move count, then every board of the
// solution as its text grid under a line naming the move ("3: b down 2", block marks as the
// grid draws them), laid out side by side in rows that fit 100 columns. Depends on LineSolver.
#pragma once

#include <cstddef>
#include <string>

#include "tools/LineSolver.h"

namespace vexlo::tools {

class SolveBoards {
  public:
    // The whole text for one line, ending in a line feed.
    static std::string Text(std::size_t index, const LineSolver::Outcome& outcome);
};

}  // namespace vexlo::tools

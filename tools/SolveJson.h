// The JSON form of one solved line: {"index","moves","states","path"[,"usec"]}, or
// {"index","moves":null,"states"[,"usec"]} when unsolvable, or {"index","error"} for a bad line.
// A path entry is the moved block and its board cell after that move. Depends on LineSolver.
#pragma once

#include <cstddef>
#include <string>

#include "tools/LineSolver.h"

namespace vexlo::tools {

class SolveJson {
  public:
    // One compact line of text, without the line feed.
    static std::string Line(std::size_t index, const LineSolver::Outcome& outcome);
};

}  // namespace vexlo::tools

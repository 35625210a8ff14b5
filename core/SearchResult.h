// What one search did, returned beside its solution: how it ended and what it cost.
#pragma once

#include <cstddef>
#include <optional>

#include "core/BoardSolution.h"

namespace vexlo::core {

struct SearchResult {
    enum class End { Solved, Unsolvable, Stopped, OverBudget };

    End end = End::Unsolvable;
    // The solution when end is Solved, none otherwise.
    std::optional<BoardSolution> solution;
    // Distinct boards the search reached, the start board included.
    std::size_t states = 0;
    // Boards taken from the queue.
    std::size_t expanded = 0;
    // Bytes the search's own structures held at their largest.
    std::size_t bytes = 0;
    // True when the packed search ran; false for the general search over Board values.
    bool packed = false;
};

}  // namespace vexlo::core

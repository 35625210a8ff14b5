// The breadth-first solver: a shortest sequence of moves that frees the main block, with the
// fixed tie-break of the move generator's order. Uses a packed search for every board that lies
// inside its grid without overlaps (all level boards) and a general search over Board values for
// anything else; both return exactly what the plain algorithm returns.
#pragma once

#include <optional>
#include <stop_token>

#include "core/Board.h"
#include "core/BoardSolution.h"
#include "core/SearchLimits.h"
#include "core/SearchResult.h"

namespace vexlo::core {

class Puzzle {
public:
    // None when no sequence of moves reaches the goal, when stopped, or over the default budget.
    static std::optional<BoardSolution> FindSolutionBFS(const Board& initial);
    static std::optional<BoardSolution> FindSolutionBFS(const Board& initial,
                                                        std::stop_token stop);
    // The same search with its limits and counters.
    static SearchResult Search(const Board& initial, const SearchLimits& limits);
    // The general search alone (used for odd boards, and by tests to compare both).
    static SearchResult SearchGeneral(const Board& initial, const SearchLimits& limits);
};

}  // namespace vexlo::core

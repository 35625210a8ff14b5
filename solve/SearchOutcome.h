// What one search came to, as a worker hands it back: the search's own result, or the error
// that ended it. Run never throws: an exception from the search (std::bad_alloc when memory runs
// out, whatever the board budget said) becomes a Failed outcome with its text, so a worker
// thread never ends the process. Depends on core/.
#pragma once

#include <string>

#include "core/Board.h"
#include "core/SearchLimits.h"
#include "core/SearchResult.h"

namespace vexlo::solve {

// The error text of a worker whose memory ran out (std::bad_alloc).
inline constexpr const char* kOutOfMemory = "out of memory";

struct SearchOutcome {
    enum class Kind {
        Solved,      // search.solution holds a shortest solution
        Unsolvable,  // no sequence of moves frees the main block
        OverBudget,  // more boards than limits.maxBoards: the memory budget is spent
        Stopped,     // the stop token was set
        Failed,      // an error ended it; error says which
    };

    Kind kind = Kind::Failed;
    core::SearchResult search;  // as the search returned it (empty when Failed)
    std::string error;          // when Failed: "out of memory" or the exception's text
    double seconds = 0;         // wall time of the search

    // Failed because memory ran out: what a board budget is there to prevent.
    bool OutOfMemory() const { return kind == Kind::Failed && error == kOutOfMemory; }

    // The search of board under limits, timed.
    static SearchOutcome Run(const core::Board& board, const core::SearchLimits& limits);
    // A Failed outcome with that text.
    static SearchOutcome Failure(std::string error);
};

}  // namespace vexlo::solve

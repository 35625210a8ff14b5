// What one search came to, as a worker hands it back: the search's own result, or the error
// that ended it. Run never throws: an exception from the search (std::bad_alloc when memory runs
// out, whatever the board budget said) becomes a Failed outcome with its text, so a worker
// thread never ends the process. Depends on core/.
#pragma once

#include <exception>
#include <new>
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
    // The outcome of a search that ended with `result` after `took` seconds of searching.
    static SearchOutcome Of(core::SearchResult result, double took);
    // What run() gives (an outcome, or an optional one), or the Failed outcome of what it
    // throws.
    template <typename Run>
    static auto Catching(Run run) -> decltype(run()) {
        try {
            return run();
        } catch (const std::bad_alloc&) {
            return Failure(kOutOfMemory);
        } catch (const std::exception& e) {
            return Failure(e.what());
        } catch (...) {
            return Failure("an unknown error");
        }
    }
    // A Failed outcome with that text.
    static SearchOutcome Failure(std::string error);
};

}  // namespace vexlo::solve

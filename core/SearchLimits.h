// Limits of one search: a board budget and a stop request, looked at by work done.
#pragma once

#include <cstddef>
#include <functional>
#include <stop_token>

#include "core/SearchResult.h"

namespace vexlo::core {

struct SearchLimits {
    // Every shipped level solves far below this; editor boards up to 20x20 can reach many
    // millions of positions, and this keeps such a search from exhausting memory.
    static constexpr std::size_t kDefaultMaxBoards = 16'000'000;
    // Work between two looks at the stop token, in units of about 4 nanoseconds each (a block
    // scanned; a successor board hashed and looked up counts as several, more on large boards),
    // so a search looks about every millisecond on any board, and before its first board.
    static constexpr std::size_t kStopCheckWork = 250'000;

    std::size_t maxBoards = kDefaultMaxBoards;
    std::stop_token stop;
    std::size_t stopCheckWork = kStopCheckWork;
    // Called at every look at the stop token with the counters so far (expanded, states), on
    // the searching thread; it may request the stop, which is then honoured at once.
    std::function<void(const SearchResult&)> onStopCheck;

    // One look at the stop token, after telling the observer what the search has done.
    bool StopRequested(const SearchResult& soFar) const {
        if (onStopCheck) onStopCheck(soFar);
        return stop.stop_requested();
    }
};

}  // namespace vexlo::core

// A breadth-first search that runs a slice at a time: Continue expands at most so many boards and
// gives the result once the search has ended. Puzzle::Search runs one in a single slice, and
// SlicedSearch hands the slices out to where no thread may run a search, so both answer alike.
// Made by Puzzle (the packed search sized to the board, else the general one).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "core/Board.h"
#include "core/SearchLimits.h"
#include "core/SearchResult.h"

namespace vexlo::core {

class SearchStepper {
  public:
    virtual ~SearchStepper() = default;
    // Expands at most `expansions` more boards: the result when the search ended in them, else
    // none (call again). Not to be called again once it gave the result.
    virtual std::optional<SearchResult> Continue(std::size_t expansions) = 0;

    // The search Puzzle::Search runs for this board (it keeps its own copy) and these limits.
    static std::unique_ptr<SearchStepper> For(const Board& initial, const SearchLimits& limits);
    // The general search alone.
    static std::unique_ptr<SearchStepper> General(const Board& initial, const SearchLimits& limits);
};

}  // namespace vexlo::core

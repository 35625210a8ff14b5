// The breadth-first search a slice at a time, for where no thread may run it (the web page
// without threads runs one between frames): the very search Puzzle::Search runs, so it gives
// the same result, only spread over many calls. Standard library and core/ only.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "core/Board.h"
#include "core/SearchLimits.h"
#include "core/SearchResult.h"
#include "core/SearchStepper.h"

namespace vexlo::core {

class SlicedSearch {
  public:
    SlicedSearch(const Board& initial, const SearchLimits& limits)
        : stepper_(SearchStepper::For(initial, limits)) {}

    // Expands at most `expansions` more boards: the result once the search has ended (then it
    // is done, and further calls give none), else none.
    std::optional<SearchResult> Continue(std::size_t expansions) {
        if (!stepper_) return std::nullopt;
        std::optional<SearchResult> r = stepper_->Continue(expansions);
        if (r) stepper_.reset();  // done: its memory goes at once
        return r;
    }
    bool Done() const { return stepper_ == nullptr; }

  private:
    std::unique_ptr<SearchStepper> stepper_;
};

}  // namespace vexlo::core

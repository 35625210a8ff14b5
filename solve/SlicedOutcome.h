// A search's outcome a slice at a time, for where no thread may run the search (the web page
// without threads runs it between frames): the very search SearchOutcome::Run runs, so the same
// outcome, its errors as values too; `seconds` counts the slices' time only. Standard library and
// core/ only.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

#include "core/Board.h"
#include "core/SearchLimits.h"
#include "core/SlicedSearch.h"
#include "solve/SearchOutcome.h"

namespace vexlo::solve {

class SlicedOutcome {
  public:
    SlicedOutcome(const core::Board& board, const core::SearchLimits& limits)
        : board_(board), limits_(limits) {}

    // Expands at most `expansions` more boards: the outcome once the search has ended or
    // failed, else none. Not to be called again once it gave the outcome.
    std::optional<SearchOutcome> Continue(std::size_t expansions) {
        const auto begin = std::chrono::steady_clock::now();
        return SearchOutcome::Catching([&]() -> std::optional<SearchOutcome> {
            if (!search_) search_.emplace(board_, limits_);
            std::optional<core::SearchResult> result = search_->Continue(expansions);
            spent_ += std::chrono::steady_clock::now() - begin;
            if (!result) return std::nullopt;
            return SearchOutcome::Of(std::move(*result),
                                     std::chrono::duration<double>(spent_).count());
        });
    }

  private:
    const core::Board board_;
    const core::SearchLimits limits_;
    std::optional<core::SlicedSearch> search_;  // made at the first slice
    std::chrono::steady_clock::duration spent_{};
};

}  // namespace vexlo::solve

// A search that reports its errors as values.
#include "solve/SearchOutcome.h"

#include <chrono>

#include "core/Puzzle.h"

namespace vexlo::solve {

namespace {

SearchOutcome::Kind KindOf(core::SearchResult::End end) {
    switch (end) {
        case core::SearchResult::End::Solved:
            return SearchOutcome::Kind::Solved;
        case core::SearchResult::End::Unsolvable:
            return SearchOutcome::Kind::Unsolvable;
        case core::SearchResult::End::OverBudget:
            return SearchOutcome::Kind::OverBudget;
        case core::SearchResult::End::Stopped:
            return SearchOutcome::Kind::Stopped;
    }
    return SearchOutcome::Kind::Failed;
}

}  // namespace

SearchOutcome SearchOutcome::Failure(std::string error) {
    SearchOutcome out;
    out.error = std::move(error);
    return out;
}

SearchOutcome SearchOutcome::Of(core::SearchResult result, double took) {
    SearchOutcome out;
    out.kind = KindOf(result.end);
    out.search = std::move(result);
    out.seconds = took;
    return out;
}

SearchOutcome SearchOutcome::Run(const core::Board& board, const core::SearchLimits& limits) {
    return Catching([&] {
        const auto start = std::chrono::steady_clock::now();
        core::SearchResult result = core::Puzzle::Search(board, limits);
        return Of(std::move(result),
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    });
}

}  // namespace vexlo::solve

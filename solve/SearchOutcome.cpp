// A search that reports its errors as values.
#include "solve/SearchOutcome.h"

#include <chrono>
#include <exception>
#include <new>

#include "core/Puzzle.h"

namespace vexlo::solve {

namespace {

// Runs one search, times it and hands back the result as a value. KindOf translates the way the
// search ended, with Failed for a value outside the four listed. Exceptions go through Failure,
// whose outcome keeps its default kind, Failed, and zero seconds.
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

SearchOutcome SearchOutcome::Run(const core::Board& board, const core::SearchLimits& limits) {
    const auto start = std::chrono::steady_clock::now();
    try {
        SearchOutcome out;
        out.search = core::Puzzle::Search(board, limits);
        out.kind = KindOf(out.search.end);
        out.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return out;
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so this handler has to come first.
        // OutOfMemory() compares the error with exactly this text, which what() need not give.
        return Failure(kOutOfMemory);
    } catch (const std::exception& e) {
        return Failure(e.what());
    } catch (...) {
        return Failure("an unknown error");
    }
}

}  // namespace vexlo::solve

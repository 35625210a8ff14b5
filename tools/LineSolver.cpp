// One level line from text to solver result.
#include "tools/LineSolver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "core/Puzzle.h"
#include "core/SizeOneEdge.h"
#include "levels/LevelReader.h"
#include "levels/LevelValidator.h"

namespace vexlo::tools {

namespace {

// Solve takes a line through parsing, validation, the edge filter and the search, and leaves at
// the first step that fails with only the error to go by. Timing comes last and repeats the search
// on the same board. Median must get at least one value, which the test for timeReps above 0
// ensures; for 1, 9, 2 and 4 it sorts them and returns (2 + 4) / 2 = 3.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 == 1 ? v[m] : (v[m - 1] + v[m]) / 2.0;
}

// Median wall time of reps full searches of the board, in microseconds, rounded to 0.1.
double TimeSolves(const core::Board& board, const core::SearchLimits& limits, int reps) {
    std::vector<double> usec;
    usec.reserve(static_cast<std::size_t>(reps));
    for (int r = 0; r < reps; ++r) {
        const auto start = std::chrono::steady_clock::now();
        core::Puzzle::Search(board, limits);  // an out-of-line call with allocations: not elided
        const auto end = std::chrono::steady_clock::now();
        usec.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    // Scaling by 10 around the rounding keeps one decimal: 12.34 becomes 123.4, then 123, then
    // 12.3.
    return std::round(Median(std::move(usec)) * 10.0) / 10.0;
}

// Solve calls this only for ends other than Solved and Unsolvable, so whatever is not over budget
// was stopped.
std::string EndError(core::SearchResult::End end, std::size_t budget) {
    if (end == core::SearchResult::End::OverBudget) {
        return "search exceeded the budget of " + std::to_string(budget) + " boards";
    }
    return "search was stopped before it finished";
}

}  // namespace

LineSolver::Outcome LineSolver::Solve(std::string_view line) const {
    Outcome out;
    const levels::LevelReader::Parsed parsed = levels::LevelReader::Parse(line);
    if (!parsed) {
        out.error = parsed.error;
        return out;
    }
    const nlohmann::json& level = *parsed.level;
    if (auto problem = levels::LevelValidator::Check(level, {.requireMainBlock = true})) {
        out.error = *problem;
        return out;
    }
    const levels::LevelReader::BoardPuzzle puzzle = levels::LevelReader::GetBoardPuzzle(level);
    out.edge = puzzle.header.w;
    // A demanded size of 0 lets every edge through; a mismatch is refused before any search time
    // is spent.
    if (options_.size != 0 && out.edge != options_.size) {
        out.error = "grid edge " + std::to_string(out.edge) + " is not the requested " +
                    std::to_string(options_.size);
        return out;
    }
    core::SizeOneEdge.store(out.edge);  // the search reads the edge size once, at its start
    core::SearchLimits limits;
    limits.maxBoards = options_.budget;
    out.result = core::Puzzle::Search(puzzle.board, limits);
    using End = core::SearchResult::End;
    // Unsolvable is a full result and passes; an unfinished search proves nothing about the level
    // and becomes an error.
    if (out.result.end != End::Solved && out.result.end != End::Unsolvable) {
        out.error = EndError(out.result.end, options_.budget);
        return out;
    }
    // The timed searches come on top of the one above, so 3 repetitions mean 4 searches.
    if (options_.timeReps > 0) out.usec = TimeSolves(puzzle.board, limits, options_.timeReps);
    return out;
}

}  // namespace vexlo::tools

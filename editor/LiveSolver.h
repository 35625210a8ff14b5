// Solves the editor's level off the main thread: Check() hands a board to one worker thread and
// returns at once, stopping the search of the board before it through its stop token; Latest()
// tells the main loop, without waiting, what the newest board came to. A search that would visit
// more than the board budget gives up as too large. The worker lives from construction to
// destruction (which stops and joins it) at background priority. Depends on core/ and
// platform/os; the public calls are for one thread (the main loop), the search runs on the
// worker.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "core/Board.h"

namespace vexlo::editor {

class LiveSolver {
  public:
    // Boards one search may reach: far above any shipped level (110 thousand at most), and a
    // bound on the memory a big editor board can take.
    static constexpr std::size_t kBoardBudget = 2'000'000;

    struct Verdict {
        enum class Kind { Nothing, Checking, Solvable, NoSolution, TooLarge };
        Kind kind = Kind::Nothing;
        std::int32_t moves = 0;        // when Solvable
        std::uint64_t generation = 0;  // which Check (or Clear) it answers
        bool operator==(const Verdict&) const = default;
        // The language texts' key of what it says ("solvable in 17 moves" is "editorSolvable"
        // with the moves), or empty for Nothing.
        std::string Key() const;
    };

    explicit LiveSolver(std::size_t budget = kBoardBudget);
    ~LiveSolver();
    LiveSolver(const LiveSolver&) = delete;
    LiveSolver& operator=(const LiveSolver&) = delete;

    // Starts on board (its own edge is the grid's), stopping the search before it.
    void Check(core::Board board);
    // Nothing to check: stops the search and answers Nothing.
    void Clear();
    // The newest request's verdict: Checking until the worker has answered it.
    Verdict Latest() const;

  private:
    struct Job {
        core::Board board;
        std::uint64_t generation = 0;
        std::stop_source stop;
    };
    void Work(const std::stop_token& quit);
    void Post(std::optional<core::Board> board);

    const std::size_t budget_;
    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::optional<Job> pending_;  // the newest board, not taken yet
    std::stop_source running_;    // the search under way
    Verdict latest_;
    std::uint64_t generation_ = 0;
    std::jthread worker_;  // last: it starts once everything above exists
};

}  // namespace vexlo::editor

// Solves the editor's level off the main thread: Check() hands a board to one worker thread and
// returns at once, stopping the search of the board before it through its stop token; Latest()
// tells the main loop, without waiting, what the newest board came to. A search that would visit
// more than the board budget (or runs out of memory) gives up as too large; one that fails
// otherwise says so. The worker (solve::Worker, at background priority) shares one record with
// the solver and is never joined: destruction stops it and lets it go, so leaving the editor
// never waits for a search. Depends on core/, solve/ and platform/os; the public calls are for
// one thread (the main loop), the search runs on the worker.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

#include "core/Board.h"

namespace vexlo::editor {

class LiveSolver {
  public:
    // Boards one search may reach: far above any shipped level (110 thousand at most), and a
    // bound on the memory a big editor board can take.
    static constexpr std::size_t kBoardBudget = 2'000'000;

    struct Verdict {
        enum class Kind { Nothing, Checking, Solvable, NoSolution, TooLarge, Failed };
        Kind kind = Kind::Nothing;
        std::int32_t moves = 0;        // when Solvable
        std::uint64_t generation = 0;  // which Check (or Clear) it answers
        bool operator==(const Verdict&) const = default;
        // The language texts' key of what it says ("solvable in 17 moves" is "editorSolvable"
        // with the moves, "could not be checked" "editorCheckFailed"), or empty for Nothing.
        std::string Key() const;
    };

    // Test seam: runs on the worker before each search, with the board it is about to search.
    using BeforeSearch = std::function<void(const core::Board&)>;

    explicit LiveSolver(std::size_t budget = kBoardBudget, BeforeSearch beforeSearch = {});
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
    // What the solver and its worker share; the worker keeps it alive until it returns.
    struct Shared {
        Shared(std::size_t boards, BeforeSearch before)
            : budget(boards), beforeSearch(std::move(before)) {}
        const std::size_t budget;
        const BeforeSearch beforeSearch;
        std::stop_source stop;  // the solver is gone: the worker returns
        std::mutex mutex;
        std::condition_variable_any wake;
        std::optional<Job> pending;  // the newest board, not taken yet
        std::stop_source running;    // the search under way
        Verdict latest;
        std::uint64_t generation = 0;
        bool working = false;  // a worker runs; the next Check starts one otherwise

        // The worker's loop failed outside a search and ended: the newest request is answered
        // with the failure.
        void Fail(std::string why);
    };
    static void Work(Shared& shared);
    void Post(std::optional<core::Board> board);

    std::shared_ptr<Shared> shared_;
};

}  // namespace vexlo::editor

// The worker loop: take the newest board, search it, post the verdict if nothing newer came.
#include "editor/LiveSolver.h"

#include "platform/os/Log.h"
#include "platform/os/ThreadPriority.h"
#include "solve/SearchOutcome.h"
#include "solve/Worker.h"

namespace vexlo::editor {

namespace {

using Outcome = solve::SearchOutcome;

// Runs searches on one worker that waits for boards, while the main loop posts requests and polls
// the result. Post replaces the pending board, raises the generation and stops the search under
// way; Work takes the board, searches it outside the lock and posts a verdict only if the
// generation is still its own. The mutex guards the pending job, the running stop source, the
// verdict, the generation and the working flag. A search that was stopped maps to Nothing here,
// though Work drops it before asking.
LiveSolver::Verdict::Kind KindOf(const Outcome& outcome) {
    using Kind = LiveSolver::Verdict::Kind;
    switch (outcome.kind) {
        case Outcome::Kind::Solved:
            return Kind::Solvable;
        case Outcome::Kind::Unsolvable:
            return Kind::NoSolution;
        case Outcome::Kind::OverBudget:
            return Kind::TooLarge;
        case Outcome::Kind::Failed:
            // Memory ran out before the board budget did: the board is too large all the same.
            return outcome.OutOfMemory() ? Kind::TooLarge : Kind::Failed;
        case Outcome::Kind::Stopped:
            break;
    }
    return Kind::Nothing;
}

}  // namespace

std::string LiveSolver::Verdict::Key() const {
    switch (kind) {
        case Kind::Checking:
            return "editorChecking";
        case Kind::Solvable:
            return moves == 1 ? "editorSolvableOne" : "editorSolvable";
        case Kind::NoSolution:
            return "editorNoSolution";
        case Kind::TooLarge:
            return "editorTooLarge";
        case Kind::Failed:
            return "editorCheckFailed";
        case Kind::Nothing:
            break;
    }
    return "";
}

LiveSolver::LiveSolver(std::size_t budget, BeforeSearch beforeSearch)
    : shared_(std::make_shared<Shared>(budget, std::move(beforeSearch))) {}

LiveSolver::~LiveSolver() {
    {
        const std::lock_guard lock(shared_->mutex);
        // Needs the lock because the worker replaces running whenever it takes a job. Nothing is
        // joined: the record was handed to the worker as a shared pointer and can outlive the
        // solver.
        shared_->running.request_stop();
        shared_->stop.request_stop();  // wakes the worker's wait through its token
    }
    shared_->wake.notify_all();
}

void LiveSolver::Check(core::Board board) {
    Post(std::move(board));
}

void LiveSolver::Clear() {
    Post(std::nullopt);
}

void LiveSolver::Post(std::optional<core::Board> board) {
    Shared& s = *shared_;
    bool start = false;
    {
        const std::lock_guard lock(s.mutex);
        s.running.request_stop();
        ++s.generation;
        // The new generation makes even two Checking verdicts in a row unequal, so a reader that
        // compares verdicts notices the second request.
        s.latest = {board ? Verdict::Kind::Checking : Verdict::Kind::Nothing, 0, s.generation};
        s.pending.reset();
        if (board) s.pending = Job{std::move(*board), s.generation, {}};
        // Moving the board out leaves the optional engaged, so this still tells Check from Clear.
        // Setting working under the same lock keeps a second Check from starting another worker
        // before the first one has run.
        start = board && !s.working;
        s.working = s.working || start;
    }
    s.wake.notify_one();
    if (start) solve::Worker::Start(shared_, Work);
}

LiveSolver::Verdict LiveSolver::Latest() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->latest;
}

void LiveSolver::Shared::Fail(std::string why) {
    const bool outOfMemory = why == solve::kOutOfMemory;
    if (!outOfMemory) platform::Log::Error("The editor's solver failed: " + why);
    const std::lock_guard lock(mutex);
    // Clearing the flag lets the next Check start a fresh worker. The verdict changes only while
    // it is Checking, so an answer already given, or the Nothing of a Clear, stays.
    working = false;
    pending.reset();
    if (latest.kind == Verdict::Kind::Checking) {
        latest.kind = outOfMemory ? Verdict::Kind::TooLarge : Verdict::Kind::Failed;
    }
}

void LiveSolver::Work(Shared& s) {
    // The frame comes first: on a busy processor the search waits, not the screen.
    platform::ThreadPriority::LowerCurrent();
    const std::stop_token quit = s.stop.get_token();
    while (true) {
        std::optional<Job> taken;
        {
            std::unique_lock lock(s.mutex);
            // False means that a stop was requested and no board is pending.
            if (!s.wake.wait(lock, quit, [&s] { return s.pending.has_value(); })) {
                s.working = false;
                return;
            }
            taken = std::move(s.pending);
            s.pending.reset();
            // Copies of a stop source share one state, so a later Post that stops running reaches
            // this job's token, even if the search has not begun yet.
            s.running = taken->stop;
        }
        const Job& job = *taken;
        if (s.beforeSearch) s.beforeSearch(job.board);
        core::SearchLimits limits;
        limits.maxBoards = s.budget;
        limits.stop = job.stop.get_token();
        const Outcome outcome = Outcome::Run(job.board, limits);
        if (outcome.kind == Outcome::Kind::Stopped) continue;  // a newer board took its place
        if (outcome.kind == Outcome::Kind::Failed && !outcome.OutOfMemory()) {
            platform::Log::Error("The editor's solver failed on a board: " + outcome.error);
        }
        const Verdict verdict{KindOf(outcome),
                              outcome.search.solution ? outcome.search.solution->MoveCount : 0,
                              job.generation};
        const std::lock_guard lock(s.mutex);
        // A search can finish just as a newer request arrives: if job 1 ends after Post has raised
        // the generation to 2, its verdict is dropped and the Checking of 2 remains.
        if (job.generation == s.generation) s.latest = verdict;
    }
}

}  // namespace vexlo::editor

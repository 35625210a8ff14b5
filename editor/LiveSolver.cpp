// The worker loop: take the newest board, search it, post the verdict if nothing newer came.
#include "editor/LiveSolver.h"

#include "core/StoppableWait.h"
#include "platform/os/Log.h"
#include "platform/os/ThreadPriority.h"
#include "platform/runtime/SliceQueue.h"
#include "solve/SearchOutcome.h"
#include "solve/SlicedOutcome.h"
#include "solve/Worker.h"

namespace vexlo::editor {

namespace {

using Outcome = solve::SearchOutcome;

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
        s.latest = {board ? Verdict::Kind::Checking : Verdict::Kind::Nothing, 0, s.generation};
        s.pending.reset();
        if (board) s.pending = Job{std::move(*board), s.generation, {}};
        start = board && !s.working;
        s.working = s.working || start;
    }
    s.wake.notify_one();
    if (!start) return;
    if (platform::SliceQueue::Needed()) {
        Slice(shared_);  // no threads: between frames
    } else {
        solve::Worker::Start(shared_, Work);
    }
}

LiveSolver::Verdict LiveSolver::Latest() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->latest;
}

void LiveSolver::Shared::Fail(std::string why) {
    const bool outOfMemory = why == solve::kOutOfMemory;
    if (!outOfMemory) platform::Log::Error("The editor's solver failed: " + why);
    const std::lock_guard lock(mutex);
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
            if (!core::WaitUnlessStopped(s.wake, lock, quit,
                                         [&s] { return s.pending.has_value(); })) {
                s.working = false;
                return;
            }
            taken = s.Take();
        }
        if (s.beforeSearch) s.beforeSearch(taken->board);
        s.Record(*taken, Outcome::Run(taken->board, s.LimitsFor(*taken)));
    }
}

// One slice job while boards come: it takes the newest board, searches it a slice at a time,
// records the verdict and takes the next, until none is left or the solver is gone.
void LiveSolver::Slice(const std::shared_ptr<Shared>& shared) {
    struct Current {
        Job job;
        solve::SlicedOutcome search;
    };
    auto current = std::make_shared<std::optional<Current>>();
    platform::SliceQueue::Shared().Add([shared, current](std::size_t expansions) {
        Shared& s = *shared;
        if (!*current) {
            std::optional<Job> taken;
            {
                const std::lock_guard lock(s.mutex);
                if (s.stop.stop_requested() || !s.pending) {
                    s.working = false;
                    return true;
                }
                taken = s.Take();
            }
            if (s.beforeSearch) s.beforeSearch(taken->board);
            solve::SlicedOutcome search(taken->board, s.LimitsFor(*taken));
            current->emplace(Current{std::move(*taken), std::move(search)});
        }
        if (std::optional<Outcome> outcome = (*current)->search.Continue(expansions)) {
            s.Record((*current)->job, *outcome);
            current->reset();
        }
        return false;
    });
}

std::optional<LiveSolver::Job> LiveSolver::Shared::Take() {
    std::optional<Job> taken = std::move(pending);
    pending.reset();
    if (taken) running = taken->stop;
    return taken;
}

core::SearchLimits LiveSolver::Shared::LimitsFor(const Job& job) const {
    core::SearchLimits limits;
    limits.maxBoards = budget;
    limits.stop = job.stop.get_token();
    return limits;
}

void LiveSolver::Shared::Record(const Job& job, const Outcome& outcome) {
    if (outcome.kind == Outcome::Kind::Stopped) return;  // a newer board took its place
    if (outcome.kind == Outcome::Kind::Failed && !outcome.OutOfMemory()) {
        platform::Log::Error("The editor's solver failed on a board: " + outcome.error);
    }
    const Verdict verdict{KindOf(outcome),
                          outcome.search.solution ? outcome.search.solution->MoveCount : 0,
                          job.generation};
    const std::lock_guard lock(mutex);
    if (job.generation == generation) latest = verdict;
}

}  // namespace vexlo::editor

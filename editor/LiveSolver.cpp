// The worker loop: take the newest board, search it, post the verdict if nothing newer came.
#include "editor/LiveSolver.h"

#include "core/Puzzle.h"
#include "core/SlicedSearch.h"
#include "core/StoppableWait.h"
#include "platform/os/ThreadPriority.h"
#include "platform/runtime/SliceQueue.h"

namespace vexlo::editor {

std::string LiveSolver::Verdict::Text() const {
    switch (kind) {
        case Kind::Checking:
            return "checking...";
        case Kind::Solvable:
            return "solvable in " + std::to_string(moves) + (moves == 1 ? " move" : " moves");
        case Kind::NoSolution:
            return "no solution";
        case Kind::TooLarge:
            return "too large to check";
        case Kind::Nothing:
            break;
    }
    return "";
}

LiveSolver::LiveSolver(std::size_t budget) : budget_(budget) {
    if (!platform::SliceQueue::Needed())
        worker_ = std::jthread([this](std::stop_token quit) { Work(quit); });
}

LiveSolver::~LiveSolver() {
    {
        const std::lock_guard lock(mutex_);
        running_.request_stop();
    }
    worker_.request_stop();  // wakes the wait through its stop token
}

void LiveSolver::Check(core::Board board) {
    Post(std::move(board));
}

void LiveSolver::Clear() {
    Post(std::nullopt);
}

void LiveSolver::Post(std::optional<core::Board> board) {
    {
        const std::lock_guard lock(mutex_);
        running_.request_stop();
        ++generation_;
        latest_ = {board ? Verdict::Kind::Checking : Verdict::Kind::Nothing, 0, generation_};
        pending_.reset();
        if (board) pending_ = Job{std::move(*board), generation_, {}};
    }
    wake_.notify_one();
    if (board && platform::SliceQueue::Needed()) SliceWhilePending();
}

LiveSolver::Verdict LiveSolver::Latest() const {
    const std::lock_guard lock(mutex_);
    return latest_;
}

void LiveSolver::Work(const std::stop_token& quit) {
    // The frame comes first: on a busy processor the search waits, not the screen.
    platform::ThreadPriority::LowerCurrent();
    while (true) {
        std::optional<Job> taken;
        {
            std::unique_lock lock(mutex_);
            if (!core::WaitUnlessStopped(wake_, lock, quit,
                                         [this] { return pending_.has_value(); })) {
                return;
            }
            taken = Take();
        }
        Record(*taken, core::Puzzle::Search(taken->board, LimitsFor(*taken)));
    }
}

std::optional<LiveSolver::Job> LiveSolver::Take() {
    std::optional<Job> taken = std::move(pending_);
    pending_.reset();
    if (taken) running_ = taken->stop;
    return taken;
}

core::SearchLimits LiveSolver::LimitsFor(const Job& job) const {
    core::SearchLimits limits;
    limits.maxBoards = budget_;
    limits.stop = job.stop.get_token();
    return limits;
}

void LiveSolver::Record(const Job& job, const core::SearchResult& result) {
    Verdict verdict{Verdict::Kind::Nothing, 0, job.generation};
    switch (result.end) {
        case core::SearchResult::End::Solved:
            verdict.kind = Verdict::Kind::Solvable;
            verdict.moves = result.solution->MoveCount;
            break;
        case core::SearchResult::End::Unsolvable:
            verdict.kind = Verdict::Kind::NoSolution;
            break;
        case core::SearchResult::End::OverBudget:
            verdict.kind = Verdict::Kind::TooLarge;
            break;
        case core::SearchResult::End::Stopped:
            return;  // a newer board took its place
    }
    const std::lock_guard lock(mutex_);
    if (job.generation == generation_) latest_ = verdict;
}

// One slice job at a time, while boards come: it takes the newest board, searches it a slice at
// a time, records the verdict and takes the next, until none is left.
void LiveSolver::SliceWhilePending() {
    if (slicing_) return;
    slicing_ = true;
    struct Current {
        Job job;
        core::SlicedSearch search;
    };
    auto current = std::make_shared<std::optional<Current>>();
    platform::SliceQueue::Shared().Add([this, alive = std::weak_ptr<int>(alive_),
                                        current](std::size_t expansions) {
        if (alive.expired()) return true;  // the solver is gone
        if (!*current) {
            std::optional<Job> taken;
            {
                const std::lock_guard lock(mutex_);
                taken = Take();
            }
            if (!taken) {
                slicing_ = false;
                return true;
            }
            core::SlicedSearch search(taken->board, LimitsFor(*taken));
            current->emplace(Current{std::move(*taken), std::move(search)});
        }
        if (std::optional<core::SearchResult> result = (*current)->search.Continue(expansions)) {
            Record((*current)->job, *result);
            current->reset();
        }
        return false;
    });
}

}  // namespace vexlo::editor

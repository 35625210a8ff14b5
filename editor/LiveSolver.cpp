// The worker loop: take the newest board, search it, post the verdict if nothing newer came.
#include "editor/LiveSolver.h"

#include "core/Puzzle.h"
#include "platform/os/ThreadPriority.h"

namespace vexlo::editor {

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
        case Kind::Nothing:
            break;
    }
    return "";
}

LiveSolver::LiveSolver(std::size_t budget)
    : budget_(budget), worker_([this](std::stop_token quit) { Work(quit); }) {}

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
            if (!wake_.wait(lock, quit, [this] { return pending_.has_value(); })) return;
            taken = std::move(pending_);
            pending_.reset();
            running_ = taken->stop;
        }
        const Job& job = *taken;
        core::SearchLimits limits;
        limits.maxBoards = budget_;
        limits.stop = job.stop.get_token();
        const core::SearchResult result = core::Puzzle::Search(job.board, limits);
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
                continue;  // a newer board took its place
        }
        const std::lock_guard lock(mutex_);
        if (job.generation == generation_) latest_ = verdict;
    }
}

}  // namespace vexlo::editor

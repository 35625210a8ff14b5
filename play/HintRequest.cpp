// The hint worker's record and body.
#include "play/HintRequest.h"

#include <condition_variable>
#include <utility>
#include <vector>

#include "core/Puzzle.h"
#include "core/SlicedSearch.h"
#include "core/StoppableWait.h"
#include "platform/runtime/SliceQueue.h"

namespace vexlo::play {

HintRequest::HintRequest(const core::Board& live, std::int32_t edgeAtRequest,
                         std::chrono::duration<double> holdFor)
    : board(live.HighlightIndex(), core::Board::Edge{live.Width},
            std::make_shared<std::vector<core::Block>>(live.Blocks())),
      edge(edgeAtRequest),
      hold(holdFor) {}

void HintRequest::Run(const std::shared_ptr<HintRequest>& request) {
    const std::stop_token token = request->stop.get_token();
    if (request->hold.count() > 0) {
        std::mutex m;
        std::condition_variable_any wake;
        std::unique_lock held(m);
        core::WaitForUnlessStopped(wake, held, token, request->hold, [] { return false; });
    }
    if (token.stop_requested()) return;
    core::SearchLimits limits;
    limits.stop = token;
    const auto start = std::chrono::steady_clock::now();
    core::SearchResult search = core::Puzzle::Search(request->board, limits);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (token.stop_requested() || search.end == core::SearchResult::End::Stopped) return;
    request->Publish(Outcome{std::move(search), took.count()});
}

void HintRequest::RunInSlices(const std::shared_ptr<HintRequest>& request) {
    using Clock = std::chrono::steady_clock;
    struct Slices {
        std::shared_ptr<HintRequest> request;
        Clock::time_point holdUntil;
        std::optional<core::SlicedSearch> search;
        Clock::duration took{};
    };
    auto s = std::make_shared<Slices>();
    s->request = request;
    s->holdUntil = Clock::now() + std::chrono::duration_cast<Clock::duration>(request->hold);
    platform::SliceQueue::Shared().Add([s](std::size_t expansions) {
        HintRequest& r = *s->request;
        if (r.stop.stop_requested()) return true;
        const auto begin = Clock::now();
        if (begin < s->holdUntil) return false;
        if (!s->search) {
            core::SearchLimits limits;
            limits.stop = r.stop.get_token();
            s->search.emplace(r.board, limits);
        }
        std::optional<core::SearchResult> search = s->search->Continue(expansions);
        s->took += Clock::now() - begin;
        if (!search) return false;
        if (search->end != core::SearchResult::End::Stopped) {
            r.Publish(Outcome{std::move(*search), std::chrono::duration<double>(s->took).count()});
        }
        return true;
    });
}

void HintRequest::Publish(Outcome result) {
    const std::lock_guard guard(lockHandle);
    outcome = std::move(result);
    done = true;
}

bool HintRequest::IsDone() {
    const std::lock_guard guard(lockHandle);
    return done;
}

std::optional<HintRequest::Outcome> HintRequest::TakeOutcome() {
    const std::lock_guard guard(lockHandle);
    if (!done) return std::nullopt;
    return std::exchange(outcome, std::nullopt);
}

}  // namespace vexlo::play

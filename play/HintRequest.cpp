// The hint worker's record and body.
#include "play/HintRequest.h"

#include <condition_variable>
#include <utility>
#include <vector>

#include "core/Puzzle.h"
#include "core/StoppableWait.h"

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
    const std::lock_guard guard(request->lockHandle);
    request->outcome = Outcome{std::move(search), took.count()};
    request->done = true;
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

// The hint worker's record and body.
#include "play/HintRequest.h"

#include <condition_variable>
#include <utility>
#include <vector>

#include "core/StoppableWait.h"
#include "platform/runtime/SliceQueue.h"
#include "solve/SlicedOutcome.h"

namespace vexlo::play {

HintRequest::HintRequest(const core::Board& live, std::int32_t edgeAtRequest,
                         std::chrono::duration<double> holdFor)
    : board(live.HighlightIndex(), core::Board::Edge{live.Width},
            std::make_shared<std::vector<core::Block>>(live.Blocks())),
      edge(edgeAtRequest),
      hold(holdFor) {}

void HintRequest::Run(HintRequest& request) {
    const std::stop_token token = request.stop.get_token();
    if (request.hold.count() > 0) {
        std::mutex m;
        std::condition_variable_any wake;
        std::unique_lock held(m);
        core::WaitForUnlessStopped(wake, held, token, request.hold, [] { return false; });
    }
    if (token.stop_requested()) return;
    core::SearchLimits limits;
    limits.stop = token;
    Outcome search = Outcome::Run(request.board, limits);
    if (token.stop_requested() || search.kind == Outcome::Kind::Stopped) return;
    request.Publish(std::move(search));
}

void HintRequest::RunInSlices(const std::shared_ptr<HintRequest>& request) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point holdUntil =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(request->hold);
    auto search = std::make_shared<std::optional<solve::SlicedOutcome>>();
    platform::SliceQueue::Shared().Add([request, holdUntil, search](std::size_t expansions) {
        HintRequest& r = *request;
        if (r.stop.stop_requested()) return true;
        if (Clock::now() < holdUntil) return false;  // the hold, in real time as on a thread
        if (!*search) {
            core::SearchLimits limits;
            limits.stop = r.stop.get_token();
            search->emplace(r.board, limits);
        }
        std::optional<Outcome> ended = (*search)->Continue(expansions);
        if (!ended) return false;
        if (ended->kind != Outcome::Kind::Stopped) r.Publish(std::move(*ended));
        return true;
    });
}

void HintRequest::Fail(std::string why) {
    if (!stop.stop_requested()) Publish(Outcome::Failure(std::move(why)));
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

// The hint worker's record and body.
#include "play/HintRequest.h"

#include <condition_variable>
#include <utility>
#include <vector>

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
        // The predicate is constant false, so a spurious wake-up doesn't end the wait: only the
        // full hold time or a stop request does. The mutex is local and guards no data; the wait
        // merely needs one.
        wake.wait_for(held, token, request.hold, [] { return false; });
    }
    if (token.stop_requested()) return;
    core::SearchLimits limits;
    limits.stop = token;
    Outcome search = Outcome::Run(request.board, limits);
    // A stop that arrives after the search has finished still drops the result here.
    if (token.stop_requested() || search.kind == Outcome::Kind::Stopped) return;
    request.Publish(std::move(search));
}

void HintRequest::Fail(std::string why) {
    if (!stop.stop_requested()) Publish(Outcome::Failure(std::move(why)));
}

void HintRequest::Publish(Outcome result) {
    const std::lock_guard guard(lockHandle);
    outcome = std::move(result);
    // Set in the same locked section as the outcome, so a reader that sees done also finds the
    // outcome stored.
    done = true;
}

bool HintRequest::IsDone() {
    const std::lock_guard guard(lockHandle);
    return done;
}

std::optional<HintRequest::Outcome> HintRequest::TakeOutcome() {
    const std::lock_guard guard(lockHandle);
    if (!done) return std::nullopt;
    // The exchange empties the stored optional, which a plain move would leave engaged. done stays
    // true, so a second call returns none while IsDone() still says yes.
    return std::exchange(outcome, std::nullopt);
}

}  // namespace vexlo::play

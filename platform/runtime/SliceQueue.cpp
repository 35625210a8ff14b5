// Equal shares for the waiting jobs, in turn.
#include "platform/runtime/SliceQueue.h"

#include <algorithm>
#include <utility>

#include "platform/os/ThreadSupport.h"
#include "platform/runtime/Engine.h"

namespace vexlo::platform {

namespace {

bool gForced = false;

// The jobs belong to the live engine's game: the next one starts with none.
[[maybe_unused]] const bool kResetWithEngine = Engine::AddStaticReset([] {
    SliceQueue::Shared().Clear();
    gForced = false;
});

}  // namespace

bool SliceQueue::Needed() {
    return !kHasThreads || gForced;
}

void SliceQueue::ForceForTests(bool on) {
    gForced = on;
}

SliceQueue& SliceQueue::Shared() {
    static SliceQueue queue;
    return queue;
}

void SliceQueue::Add(Step step) {
    if (step) jobs_.push_back(std::move(step));
}

void SliceQueue::RunFrame(std::size_t budget) {
    while (budget > 0 && !jobs_.empty()) {
        const std::size_t share = std::max<std::size_t>(1, budget / jobs_.size());
        // A step may add jobs: they wait for the next turn.
        std::vector<Step> turn;
        turn.swap(jobs_);
        std::vector<Step> left;
        for (Step& step : turn) {
            if (budget == 0) {
                left.push_back(std::move(step));
                continue;
            }
            const std::size_t given = std::min(share, budget);
            budget -= given;
            if (!step(given)) left.push_back(std::move(step));
        }
        left.insert(left.end(), std::make_move_iterator(jobs_.begin()),
                    std::make_move_iterator(jobs_.end()));
        jobs_ = std::move(left);
    }
}

}  // namespace vexlo::platform

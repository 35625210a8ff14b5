// Tween list stepping.
#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "platform/scene/GameObject.h"

namespace vexlo::platform {

namespace {

// Ids are unique across runners and engines, so an id never stops someone else's tween.
std::uint64_t NextTweenId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

bool Matches(const Tween& t, unsigned kindMask, const GameObject* target) {
    if ((kindMask & TweenRunner::Bit(t.kind())) == 0) return false;
    return !target || t.target().get() == target;
}

}  // namespace

TweenId TweenRunner::Add(Tween::Kind kind, Handle<GameObject> target, Handle<Behaviour> owner,
                         TweenArgs args) {
    const std::uint64_t id = NextTweenId();
    const bool startsNow = args.delay <= 0;
    tweens_.push_back(
        std::make_unique<Tween>(id, kind, std::move(target), std::move(owner), std::move(args)));
    // Without a delay the tween starts now, so the one it replaces must not finish first.
    if (startsNow) StopConflicts(*tweens_.back(), tweens_.size() - 1);
    return TweenId{id};
}

void TweenRunner::Step(float scaledDelta, float unscaledDelta) {
    stepping_ = true;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = *tweens_[i];
        if (t.cancelled() || t.finished()) continue;
        if (!t.Alive()) {
            t.Cancel();
            continue;
        }
        const bool wasBegun = t.begun();
        t.Step(t.args().ignoretimescale ? unscaledDelta : scaledDelta);
        if (!wasBegun && t.begun()) StopConflicts(t, i);
        if (t.finished() && !t.cancelled() && t.args().onComplete) {
            // Copy first: the callback may add tweens, which can move the list's storage.
            auto done = t.args().onComplete;
            done();
        }
    }
    stepping_ = false;
    std::erase_if(tweens_, [](const auto& t) { return t->cancelled() || t->finished(); });
}

void TweenRunner::Clear() {
    for (auto& t : tweens_) t->Cancel();
    if (!stepping_) tweens_.clear();
}

void TweenRunner::StopConflicts(Tween& started, std::size_t index) {
    if (started.Axes() == 0) return;
    // The list is in the order the tweens were asked for: before `index` is older.
    for (std::size_t j = 0; j < tweens_.size(); ++j) {
        Tween& other = *tweens_[j];
        if (j == index || !other.begun() || !Live(other)) continue;
        if (other.kind() != started.kind() || other.target() != started.target()) continue;
        if ((other.Axes() & started.Axes()) == 0) continue;
        if (j > index) {
            started.Cancel();  // a newer tween already moves these axes
            return;
        }
        other.Cancel();
    }
}

void TweenRunner::Cancel(TweenId id) {
    for (auto& t : tweens_) {
        if (t->id() == id.value) t->Cancel();
    }
}

void TweenRunner::CancelWhere(unsigned kindMask, const GameObject* target) {
    for (auto& t : tweens_) {
        if (Matches(*t, kindMask, target)) t->Cancel();
    }
}

bool TweenRunner::IsRunning(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return t->id() == id.value && Live(*t); });
}

std::size_t TweenRunner::Count(unsigned kindMask, const GameObject* target) const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [&](const auto& t) { return Live(*t) && Matches(*t, kindMask, target); }));
}

}  // namespace vexlo::platform

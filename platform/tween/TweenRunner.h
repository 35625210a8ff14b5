// The list of running tweens behind both tween facilities. A pass steps every tween that
// existed when it began, in start order, by the scaled or unscaled frame time; a tween whose
// target or owner died is dropped silently; a finished one calls onComplete. When a move or
// scale tween starts (when added, or when its delay ends) it stops older running tweens of the same
// kind on the same target that write the same axes, without their callbacks, so two never fight;
// one whose delay ends after a newer tween began on those axes gives way to it instead (the
// newest asked for wins).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace vexlo::platform {

class TweenRunner {
  public:
    TweenId Add(Tween::Kind kind, Handle<GameObject> target, Handle<Behaviour> owner,
                TweenArgs args);
    void Step(float scaledDelta, float unscaledDelta);

    void Cancel(TweenId id);
    // Cancels every tween of these kinds (on this target when one is given).
    void CancelWhere(unsigned kindMask, const GameObject* target = nullptr);
    bool IsRunning(TweenId id) const;
    std::size_t Count(unsigned kindMask = ~0u, const GameObject* target = nullptr) const;
    // Ends every tween; safe inside a tween's callback (the running pass drops them).
    void Clear();
    // Each running scale tween's target with the local scale it ends at.
    template <class Visit>
    void ForEachScaling(Visit visit) const {
        for (const auto& t : tweens_) {
            if (t->kind() != Tween::Kind::Scale || !Live(*t)) continue;
            if (const GameObject* target = t->target().get()) {
                if (auto end = t->EndScale()) visit(*target, *end);
            }
        }
    }

    static constexpr unsigned Bit(Tween::Kind k) { return 1u << static_cast<unsigned>(k); }

  private:
    bool Live(const Tween& t) const { return !t.cancelled() && !t.finished() && t.Alive(); }
    void StopConflicts(Tween& started, std::size_t index);

    std::vector<std::unique_ptr<Tween>> tweens_;
    bool stepping_ = false;  // inside Step: the list is compacted when the pass ends
};

}  // namespace vexlo::platform

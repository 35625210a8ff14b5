// The small tween facility: scale an object to a target in a time with an ease (optional
// completion), a delayed call, and cancelling. CancelAll stops every running scale animation;
// delayed calls are not animations and survive it (CancelAllDelayedCalls drops those). A new
// scale animation on an object replaces one still running on it. Default ease: linear.
#pragma once

#include <functional>

#include "platform/math/Vector3.h"
#include "platform/scene/Handle.h"
#include "platform/tween/TweenArgs.h"
#include "platform/tween/TweenRunner.h"

namespace vexlo::platform {

class Behaviour;
class GameObject;

class QuickTween {
  public:
    TweenId Scale(Handle<GameObject> target, const Vector3& to, float seconds,
                  Ease ease = EaseType::Linear, std::function<void()> onComplete = {},
                  Handle<Behaviour> owner = {}, bool ignoreTimeScale = false);
    // Calls action once after `seconds` of scaled (or unscaled) time; dies with its owner.
    TweenId DelayedCall(float seconds, std::function<void()> action, Handle<Behaviour> owner = {},
                        bool ignoreTimeScale = false);

    void Cancel(TweenId id) { runner_.Cancel(id); }
    void Cancel(const GameObject& target) { runner_.CancelWhere(kAnimations, &target); }
    void CancelAll() { runner_.CancelWhere(kAnimations); }
    void CancelAllDelayedCalls() { runner_.CancelWhere(kCalls); }
    bool IsRunning(TweenId id) const { return runner_.IsRunning(id); }
    std::size_t AnimationCount() const { return runner_.Count(kAnimations); }
    std::size_t DelayedCallCount() const { return runner_.Count(kCalls); }

    // One pass with this frame's time (stepped by the Engine).
    void Step(float deltaTime, float unscaledDeltaTime) {
        runner_.Step(deltaTime, unscaledDeltaTime);
    }
    void Clear() { runner_.Clear(); }
    // Each running scale tween's target with the local scale it ends at (drawing asks, to
    // make pictures once at the size they grow to).
    template <class Visit>
    void ForEachScaling(Visit visit) const {
        runner_.ForEachScaling(visit);
    }

  private:
    static constexpr unsigned kAnimations = TweenRunner::Bit(Tween::Kind::Scale);
    static constexpr unsigned kCalls = TweenRunner::Bit(Tween::Kind::Call);

    TweenRunner runner_;
};

}  // namespace vexlo::platform

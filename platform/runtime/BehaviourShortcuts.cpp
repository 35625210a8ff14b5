// Behaviour's routine and tween shortcuts (declared in scene/Behaviour.h): each forwards to the
// scheduler of the component's engine with the component as owner, so the routine or tween
// dies with it. Defined here, above scene/, because they need the engine.
#include "platform/os/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/RoutineScheduler.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Lifecycle.h"
#include "platform/tween/QuickTween.h"
#include "platform/tween/Tweener.h"

namespace vexlo::platform {

RoutineId Behaviour::StartCoroutine(Routine routine) {
    if (!isActiveAndEnabled() || Lifecycle::IsDoomed(*this)) {
        Log::Warning("Routine not started: the component on \"" + name() +
                     "\" is not active and enabled");
        return {};
    }
    return engine().routines.Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineId id) {
    engine().routines.Stop(id);
}

void Behaviour::StopAllCoroutines() {
    engine().routines.StopAll(*this);
}

TweenId Behaviour::MoveTo(Handle<GameObject> target, TweenArgs args) {
    return engine().tweener.MoveTo(std::move(target), std::move(args), this);
}

TweenId Behaviour::ScaleTo(Handle<GameObject> target, TweenArgs args) {
    return engine().tweener.ScaleTo(std::move(target), std::move(args), this);
}

TweenId Behaviour::ValueTo(Handle<GameObject> target, TweenArgs args) {
    return engine().tweener.ValueTo(std::move(target), std::move(args), this);
}

TweenId Behaviour::QuickScale(Handle<GameObject> target, const Vector3& to, float seconds) {
    return QuickScale(std::move(target), to, seconds, EaseType::Linear);
}

TweenId Behaviour::QuickScale(Handle<GameObject> target, const Vector3& to, float seconds,
                              Ease ease, std::function<void()> onComplete) {
    return engine().quickTween.Scale(std::move(target), to, seconds, ease, std::move(onComplete),
                                     this);
}

TweenId Behaviour::DelayedCall(float seconds, std::function<void()> action) {
    return engine().quickTween.DelayedCall(seconds, std::move(action), this);
}

}  // namespace vexlo::platform

// Behaviour: enabled flag, routines and owned tweens, all forwarded to the engine.
#include "platform/scene/Behaviour.h"

#include "platform/runtime/Engine.h"
#include "platform/os/Log.h"

namespace vexlo::platform {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    engine().lifecycle().EnabledChanged(*this);
}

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

TweenId Behaviour::QuickScale(Handle<GameObject> target, const Vector3& to, float seconds,
                              Ease ease, std::function<void()> onComplete) {
    return engine().quickTween.Scale(std::move(target), to, seconds, ease, std::move(onComplete),
                                     this);
}

TweenId Behaviour::DelayedCall(float seconds, std::function<void()> action) {
    return engine().quickTween.DelayedCall(seconds, std::move(action), this);
}

}  // namespace vexlo::platform

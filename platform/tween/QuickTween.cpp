// Small tween facility.
#include "platform/tween/QuickTween.h"

#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"

namespace vexlo::platform {

TweenId QuickTween::Scale(Handle<GameObject> target, const Vector3& to, float seconds, Ease ease,
                          std::function<void()> onComplete, Handle<Behaviour> owner,
                          bool ignoreTimeScale) {
    // A refused animation returns a default id and drops onComplete without calling it.
    if (!target) {
        Log::Warning("Scale animation needs a live target object; not started");
        return {};
    }
    TweenArgs args{.scale = to,
                   .time = seconds,
                   .easetype = ease,
                   .onComplete = std::move(onComplete),
                   .ignoretimescale = ignoreTimeScale};
    return runner_.Add(Tween::Kind::Scale, std::move(target), std::move(owner), std::move(args));
}

TweenId QuickTween::DelayedCall(float seconds, std::function<void()> action,
                                Handle<Behaviour> owner, bool ignoreTimeScale) {
    // The whole wait is in the delay and the tween itself takes no time: 2 seconds means delay 2,
    // time 0, with the action as its completion. It has no target, and its Call kind keeps it out
    // of CancelAll, which matches Scale tweens only.
    TweenArgs args{.time = 0,
                   .delay = seconds,
                   .onComplete = std::move(action),
                   .ignoretimescale = ignoreTimeScale};
    return runner_.Add(Tween::Kind::Call, {}, std::move(owner), std::move(args));
}

}  // namespace vexlo::platform

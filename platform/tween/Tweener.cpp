// Named-option tweens.
#include "platform/tween/Tweener.h"

#include <string>
#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"

namespace vexlo::platform {

// Passes named-option requests to the runner: the three public starters differ only in the tween
// kind and the name used in the warning, and all go through Add, which checks the target before
// handing over the handles and arguments.
TweenId Tweener::Add(Tween::Kind kind, Handle<GameObject> target, TweenArgs args,
                     Handle<Behaviour> owner, const char* what) {
    // Value tweens report through onUpdate and can do without a target.
    if (kind != Tween::Kind::Value && !target) {
        Log::Warning(std::string(what) + " needs a live target object; tween not started");
        // Ids count up from 1, so this empty id matches no tween: Stop ignores it and IsRunning
        // returns false.
        return {};
    }
    return runner_.Add(kind, std::move(target), std::move(owner), std::move(args));
}

TweenId Tweener::MoveTo(Handle<GameObject> target, TweenArgs args, Handle<Behaviour> owner) {
    return Add(Tween::Kind::Move, std::move(target), std::move(args), std::move(owner), "MoveTo");
}

TweenId Tweener::ScaleTo(Handle<GameObject> target, TweenArgs args, Handle<Behaviour> owner) {
    return Add(Tween::Kind::Scale, std::move(target), std::move(args), std::move(owner), "ScaleTo");
}

TweenId Tweener::ValueTo(Handle<GameObject> target, TweenArgs args, Handle<Behaviour> owner) {
    return Add(Tween::Kind::Value, std::move(target), std::move(args), std::move(owner), "ValueTo");
}

}  // namespace vexlo::platform

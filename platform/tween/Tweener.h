// The named-option tween facility: move, scale and value tweens described by TweenArgs, e.g.
//   tweener.MoveTo(allLevel, {.position = target, .islocal = true, .time = 0.5f,
//                             .delay = 0.4f, .easetype = "linear", .onComplete = done});
// Each tween holds its target weakly and dies with it (and with its owner, when one is given:
// Behaviour::MoveTo and friends pass themselves). Stepped once per frame by the Engine with
// the frame's scaled and unscaled time.
#pragma once

#include "platform/scene/Handle.h"
#include "platform/tween/TweenArgs.h"
#include "platform/tween/TweenRunner.h"

namespace vexlo::platform {

class Behaviour;
class GameObject;

class Tweener {
  public:
    // Moves to args.position and/or args.x/y/z, in world space or (islocal) the parent's.
    TweenId MoveTo(Handle<GameObject> target, TweenArgs args, Handle<Behaviour> owner = {});
    // Scales the local scale to args.scale.
    TweenId ScaleTo(Handle<GameObject> target, TweenArgs args, Handle<Behaviour> owner = {});
    // Runs a value from args.from to args.to, reporting it to args.onUpdate every step. The
    // target is optional; when given, the tween dies with it.
    TweenId ValueTo(Handle<GameObject> target, TweenArgs args, Handle<Behaviour> owner = {});

    void Stop(TweenId id) { runner_.Cancel(id); }
    void StopAll(const GameObject& target) { runner_.CancelWhere(~0u, &target); }
    void StopAll() { runner_.CancelWhere(~0u); }
    bool IsRunning(TweenId id) const { return runner_.IsRunning(id); }
    std::size_t Count() const { return runner_.Count(); }
    std::size_t Count(const GameObject& target) const { return runner_.Count(~0u, &target); }

    // One tween pass with this frame's time.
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
    TweenId Add(Tween::Kind kind, Handle<GameObject> target, TweenArgs args,
                Handle<Behaviour> owner, const char* what);

    TweenRunner runner_;
};

}  // namespace vexlo::platform

// One tween: a stepper that moves an object, scales it, runs a value, or only waits (a delayed
// call). Step consumes time and returns what it did not need, so chained steps stay exact. It
// reads its start values when its delay ends and writes only the axes it animates; the last
// step writes the exact end value. onUpdate runs inside Step; onComplete is the TweenRunner's.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/math/Vector3.h"
#include "platform/scene/Handle.h"
#include "platform/tween/TweenArgs.h"

namespace vexlo::platform {

class Behaviour;
class GameObject;

class Tween {
  public:
    enum class Kind { Move, Scale, Value, Call };

    Tween(std::uint64_t id, Kind kind, Handle<GameObject> target, Handle<Behaviour> owner,
          TweenArgs args);

    // Advances by dt seconds; returns the leftover once finished (0 while still running).
    float Step(float dt);

    std::uint64_t id() const { return id_; }
    Kind kind() const { return kind_; }
    const TweenArgs& args() const { return args_; }
    const Handle<GameObject>& target() const { return target_; }
    bool begun() const { return begun_; }
    bool finished() const { return finished_; }
    bool cancelled() const { return cancelled_; }
    void Cancel() { cancelled_ = true; }
    // False once a target or owner it was given has died or is being destroyed.
    bool Alive() const;
    // Bit mask of the written axes (x = 1, y = 2, z = 4), for conflicts between tweens.
    unsigned Axes() const { return axes_; }
    // The local scale a scale tween ends at (its target's axes it does not write as they are
    // now); none for the other kinds.
    std::optional<Vector3> EndScale() const;

  private:
    void Begin();
    void Apply(float progress, bool exactEnd);

    std::uint64_t id_;
    Kind kind_;
    Handle<GameObject> target_;
    Handle<Behaviour> owner_;
    bool hadTarget_;
    bool hadOwner_;
    TweenArgs args_;
    float delayLeft_;
    float elapsed_ = 0;
    bool begun_ = false;
    bool finished_ = false;
    bool cancelled_ = false;
    unsigned axes_ = 0;
    Vector3 start_;
    Vector3 end_;
};

}  // namespace vexlo::platform

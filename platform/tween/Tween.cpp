// Tween stepping.
#include "platform/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifecycle.h"

namespace vexlo::platform {

namespace {

// Frame times and durations are floats; sums of them miss exact totals by a few ulps, so a
// step this close to the remaining time counts as reaching it.
constexpr float kTimeEpsilon = 1e-6f;

float Axis(const Vector3& v, int i) {
    // Index 0 is x, 1 is y and anything else z, the same order as the axis bits, so bit i of the
    // mask selects Axis(v, i).
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
void SetAxis(Vector3& v, int i, float value) {
    (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value;
}

}  // namespace

// The later initialisers read target_, owner_ and args_ rather than the parameters, which are
// moved from by then, so those members must stay declared ahead of the flags and delayLeft_. The
// two flags let Alive tell a handle that was empty from the start, which never ends the tween,
// from one whose object has gone.
Tween::Tween(std::uint64_t id, Kind kind, Handle<GameObject> target, Handle<Behaviour> owner,
             TweenArgs args)
    : id_(id),
      kind_(kind),
      target_(std::move(target)),
      owner_(std::move(owner)),
      hadTarget_(target_.id() != 0),
      hadOwner_(owner_.id() != 0),
      args_(std::move(args)),
      delayLeft_(std::max(0.0f, args_.delay)) {
    args_.time = std::max(0.0f, args_.time);
    // Giving only x and z yields 1 | 4 = 5, while a position sets all three bits. Value and Call
    // tweens keep 0, so they never conflict with another tween.
    if (kind_ == Kind::Move) {
        if (args_.position) axes_ = 7;
        if (args_.x) axes_ |= 1;
        if (args_.y) axes_ |= 2;
        if (args_.z) axes_ |= 4;
    } else if (kind_ == Kind::Scale) {
        axes_ = args_.scale ? 7 : 0;
    }
}

bool Tween::Alive() const {
    if (hadTarget_) {
        GameObject* t = target_.get();
        if (!t || t->IsDestroyRequested()) return false;
    }
    if (hadOwner_) {
        Behaviour* o = owner_.get();
        if (!o || Lifecycle::IsDoomed(*o)) return false;
    }
    return true;
}

float Tween::Step(float dt) {
    if (finished_) return dt;
    dt = std::max(0.0f, dt);
    if (delayLeft_ > 0) {
        if (dt + kTimeEpsilon < delayLeft_) {
            delayLeft_ -= dt;
            return 0;
        }
        // Time beyond the delay goes into the motion: with 0.4 s of delay left and a step of 0.5
        // s, 0.1 s is animated in this same call.
        dt = std::max(0.0f, dt - delayLeft_);
        delayLeft_ = 0;
    }
    if (!begun_) Begin();
    const float need = args_.time - elapsed_;
    if (dt + kTimeEpsilon < need) {
        elapsed_ += dt;
        // The division cannot meet a zero duration: getting here means need is above zero, so
        // args_.time is too.
        Apply(Evaluate(args_.easetype.type, elapsed_ / args_.time), false);
        return 0;
    }
    elapsed_ = args_.time;
    Apply(1, true);
    finished_ = true;
    // With time 1, elapsed 0.9 and dt 0.25, need is 0.1 and 0.15 is handed back. The clamp covers
    // a step that ended within the epsilon, where dt is slightly below need.
    return std::max(0.0f, dt - need);
}

std::optional<Vector3> Tween::EndScale() const {
    if (kind_ != Kind::Scale) return std::nullopt;
    if (begun_) return end_;
    const GameObject* t = target_.get();
    if (!t) return std::nullopt;
    // Before Begin has run, end_ is not set yet, so the answer comes from the arguments and the
    // target's present scale.
    return args_.scale.value_or(t->transform().localScale);
}

void Tween::Begin() {
    begun_ = true;
    GameObject* t = target_.get();
    switch (kind_) {
        case Kind::Move: {
            if (!t) break;
            start_ = args_.islocal ? t->transform().localPosition : t->transform().position();
            // Axes without a target value end where they start. The single-axis options come after
            // position so that they override it.
            end_ = args_.position.value_or(start_);
            if (args_.x) end_.x = *args_.x;
            if (args_.y) end_.y = *args_.y;
            if (args_.z) end_.z = *args_.z;
            break;
        }
        case Kind::Scale:
            if (!t) break;
            start_ = t->transform().localScale;
            end_ = args_.scale.value_or(start_);
            break;
        case Kind::Value:
            start_ = {args_.from, 0, 0};
            end_ = {args_.to, 0, 0};
            break;
        case Kind::Call:
            break;
    }
}

void Tween::Apply(float progress, bool exactEnd) {
    // The last step takes end_ itself, because start_ + (end_ - start_) can round to a slightly
    // different value.
    const Vector3 value = exactEnd ? end_ : start_ + (end_ - start_) * progress;
    if (kind_ == Kind::Value) {
        if (args_.onUpdate) args_.onUpdate(value.x);
        return;
    }
    GameObject* t = target_.get();
    if (!t || axes_ == 0) return;
    Transform& tr = t->transform();
    // The current value is read again at each step and only masked axes are replaced, so another
    // tween or script can drive the remaining axes meanwhile.
    Vector3 current =
        kind_ == Kind::Scale ? tr.localScale : (args_.islocal ? tr.localPosition : tr.position());
    for (int i = 0; i < 3; ++i) {
        if (axes_ & (1u << i)) SetAxis(current, i, Axis(value, i));
    }
    if (kind_ == Kind::Scale) {
        tr.localScale = current;
    } else if (args_.islocal) {
        tr.localPosition = current;
    } else {
        tr.SetPosition(current);
    }
}

}  // namespace vexlo::platform

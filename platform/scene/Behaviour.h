// A component with an enabled flag, lifecycle callbacks, pointer handlers, routines and tweens
// that die with it. The lifecycle contract (one place for the whole engine):
//
// - Awake: once, when the component first sits on an object active in the hierarchy: at once
//   for AddComponent on a live active object, after the whole tree is built for scene loads,
//   templates and clones (so fields set by the builder are visible), or when an inactive object
//   is first activated. Then OnEnable if the component is enabled.
// - OnEnable / OnDisable: whenever "enabled and object active in hierarchy" turns on / off
//   (SetEnabled, SetActive on it or an ancestor, destruction). Disabling stops its routines.
// - Start: once, in the first Start pass after the component is enabled, before its first
//   FixedUpdate and Update, before it takes any event and before it is first drawn. FixedUpdate,
//   Update and LateUpdate only reach started, enabled components; pointer handlers and owned
//   subscriptions (EventOwner) only started, enabled components not being destroyed.
// - Passes go in scene order (persistent objects first, then loaded scenes in load order), each
//   tree parent before children, components in the order they were added. Each pass works on a
//   list taken when it begins: anything created during a pass is first called in the next pass.
//   The lists are kept as components are enabled and disabled (scene/EnabledRegistry), not found
//   by walking the scenes. A class that does not override FixedUpdate, Update or LateUpdate gets
//   Behaviour's empty one called once, and is then left out of that pass for good (override at
//   any access level; Behaviour's own cannot be called from a subclass).
// - Destroy: the object (with its children) or component gets no further calls except, at the
//   end of the frame, OnDisable (if enabled) and OnDestroy (if it was awoken), for the whole
//   batch first; then it is freed and its handles read as none.
// Where each callback falls in a frame: the list in runtime/Engine.h.
//
// The routine and tween shortcuts forward to the engine's schedulers, so they are defined in
// runtime/BehaviourShortcuts.cpp; a caller includes platform/runtime/Routine.h or
// platform/tween/TweenArgs.h for the types they take.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

namespace vexlo::platform {

class Routine;
struct Ease;
struct PointerEventData;
struct RoutineId;
struct TweenArgs;
struct TweenId;

class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // OnEnable has been delivered and no OnDisable since.
    bool isActiveAndEnabled() const { return enableDelivered_; }
    Behaviour* AsBehaviour() override { return this; }

    // Runs the routine up to its first wait at once; refused (log line) when not active and
    // enabled. It stops when this component is disabled or destroyed.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Tweens of the named-option facility owned by this component as well as their target.
    TweenId MoveTo(Handle<GameObject> target, TweenArgs args);
    TweenId ScaleTo(Handle<GameObject> target, TweenArgs args);
    TweenId ValueTo(Handle<GameObject> target, TweenArgs args);
    // The small facility: scale to a target, and a delayed call, both owned by this component.
    TweenId QuickScale(Handle<GameObject> target, const Vector3& to, float seconds);  // linear
    TweenId QuickScale(Handle<GameObject> target, const Vector3& to, float seconds, Ease ease,
                       std::function<void()> onComplete = {});
    TweenId DelayedCall(float seconds, std::function<void()> action);

  protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Pointer handlers, for objects picked under the pointer (see PointerDispatcher).
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}

  public:
    // Kinds of enabled behaviours the engine lists (see scene/EnabledRegistry).
    static constexpr std::size_t kMaxRegistryKinds = 16;

  private:
    friend class EnabledRegistry;
    friend class Lifecycle;
    friend class PointerDispatcher;

    // The per-frame callbacks. Override the ones a class needs (at any access); these empty
    // ones tell the engine the class has none, and it stops calling them.
    virtual void FixedUpdate() { emptyPasses_ |= 1u << 0; }
    virtual void Update() { emptyPasses_ |= 1u << 1; }
    virtual void LateUpdate() { emptyPasses_ |= 1u << 2; }

    // Engine hooks for bases such as Singleton: before the first Awake, and after OnDestroy.
    virtual void EngineCreated() {}
    virtual void EngineDestroying() {}

    bool enabled_ = true;
    bool created_ = false;
    bool awoken_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    bool destroyDelivered_ = false;
    bool startQueued_ = false;
    std::uint8_t emptyPasses_ = 0;  // bits by EnabledRegistry::Pass: found empty
    std::uint8_t skipPasses_ = 0;   // bits by EnabledRegistry::Pass: left out of the pass
    std::array<int, kMaxRegistryKinds> registryIndex_ = MakeEmptyIndex();

    static constexpr std::array<int, kMaxRegistryKinds> MakeEmptyIndex() {
        std::array<int, kMaxRegistryKinds> a{};
        a.fill(-1);
        return a;
    }
};

}  // namespace vexlo::platform

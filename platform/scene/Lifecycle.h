// Delivers the component lifecycle (see the contract in Behaviour.h): Awake/OnEnable/OnDisable
// as objects and components come, go active or get disabled, the per-frame passes, and the
// end-of-frame destruction. Owned by the Engine; works on the objects of its SceneManager, and
// tells the owner of the routines (runtime/RoutineScheduler) when a component's routines must
// stop. Main thread only; re-entrant calls from inside callbacks are expected and safe.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/EnabledRegistry.h"
#include "platform/scene/Handle.h"

namespace vexlo::platform {

class Behaviour;
class Component;
class GameObject;
class SceneManager;

class Lifecycle {
  public:
    enum class Pass { Start, FixedUpdate, Update, LateUpdate };
    // Stops a component's routines; called when it is disabled or destroyed.
    using StopRoutines = std::function<void(const Behaviour&)>;

    Lifecycle(SceneManager& scenes, StopRoutines stopRoutines)
        : scenes_(scenes), stopRoutines_(std::move(stopRoutines)), registry_(scenes) {}
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // While a batch is open, new components wait; closing the outermost batch awakens them in
    // the order they were added. Scene builds, templates and clones run inside one.
    class Batch {
      public:
        explicit Batch(Lifecycle& l) : l_(l) { ++l_.batchDepth_; }
        ~Batch() { l_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        Lifecycle& l_;
    };

    void ComponentAdded(Component& c);
    void ActiveChanged(GameObject& o);
    void EnabledChanged(Behaviour& b);

    void RequestDestroy(GameObject& o);
    void RequestDestroy(Component& c);
    // o has a new parent: a doomed parent dooms it; moved out from under a doomed tree, it lives
    // on unless its own destruction (or a descendant's) was asked for.
    void Reparented(GameObject& o);
    bool HasPendingDestroy() const {
        return !pendingObjects_.empty() || !pendingComponents_.empty();
    }
    // Runs the end-of-frame destruction until nothing is pending; true when anything was freed.
    bool FlushDestroyed();

    void RunPass(Pass pass);
    // Whether a pass would call anyone: a Start pass anyone not started yet, the others anyone
    // whose class has that callback.
    bool HasWork(Pass pass) const;
    // The enabled behaviours by kind, in pass order (Of<Renderer>(), ...).
    EnabledRegistry& enabled() { return registry_; }

    // Destruction asked for this component or its object (or an ancestor at the time).
    static bool IsDoomed(const Component& c);
    // May take events (pointer handlers, swipe and UI subscriptions): started, active and
    // enabled, and not doomed.
    static bool ReceivesEvents(const Behaviour& b);

  private:
    void EndBatch();
    void Refresh(Behaviour& b);
    void Disable(Behaviour& b);
    void DeliverDestroy(Component& c);
    bool FlushRound();
    void DeliverForObjects(const std::vector<GameObject*>& objects);
    void RunStartPass();
    void RunFramePass(Pass pass);

    SceneManager& scenes_;
    StopRoutines stopRoutines_;
    EnabledRegistry registry_;
    int batchDepth_ = 0;
    // Enabled and not started yet, in the order they were enabled (sorted when started).
    std::vector<Handle<Behaviour>> startQueue_;
    std::vector<Handle<Component>> batched_;
    std::vector<Handle<GameObject>> pendingObjects_;
    std::vector<Handle<Component>> pendingComponents_;
};

}  // namespace vexlo::platform

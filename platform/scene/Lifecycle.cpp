// Lifecycle delivery. Every callback is re-checked right before it is made, because the
// callbacks before it may have disabled, deactivated or doomed its component.
#include "platform/scene/Lifecycle.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

#include "platform/os/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace vexlo::platform {

namespace {

// Caps two loops: the rounds of one flush and the gathering passes inside one round, so callbacks
// that keep destroying or moving objects cannot hang the frame.
constexpr int kMaxDestroyRounds = 16;

// Lists a parent before its children, so whatever walks the result works from the top down.
void CollectSubtree(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (GameObject* child : o.Children()) CollectSubtree(*child, out);
}

}  // namespace

// No walk up the parents is needed: RequestDestroy(GameObject&) flags the whole subtree, so the
// object's own flag already covers a doomed ancestor.
bool Lifecycle::IsDoomed(const Component& c) {
    return c.IsDestroyRequested() || c.gameObject().IsDestroyRequested();
}

bool Lifecycle::ReceivesEvents(const Behaviour& b) {
    return b.started_ && b.enableDelivered_ && !IsDoomed(b);
}

// Outside a batch the component is awoken and enabled before this call returns; inside one it only
// joins the list that EndBatch works through.
void Lifecycle::ComponentAdded(Component& c) {
    if (batchDepth_ > 0) {
        batched_.emplace_back(&c);
        return;
    }
    if (Behaviour* b = c.AsBehaviour()) Refresh(*b);
}

void Lifecycle::EndBatch() {
    if (--batchDepth_ > 0) return;
    // Taken out first, because an Awake below may open and close a batch of its own, which then
    // fills and empties a fresh list. A behaviour can be listed twice, once as added and once
    // through EnabledChanged; the second Refresh finds its flags already set and calls nothing.
    auto list = std::exchange(batched_, {});
    for (const auto& h : list) {
        if (Component* c = h.get()) {
            if (Behaviour* b = c->AsBehaviour()) Refresh(*b);
        }
    }
}

// The behaviours are gathered before the first callback, since callbacks may reshape the tree.
// Descendants that are inactive themselves are listed too; for those Refresh finds nothing to
// deliver.
void Lifecycle::ActiveChanged(GameObject& o) {
    std::vector<GameObject*> objects;
    CollectSubtree(o, objects);
    std::vector<Handle<Behaviour>> list;
    for (GameObject* obj : objects) {
        for (Component* c : obj->GetAllComponents()) {
            if (Behaviour* b = c->AsBehaviour()) list.emplace_back(b);
        }
    }
    for (const auto& h : list) {
        if (Behaviour* b = h.get()) EnabledChanged(*b);
    }
}

void Lifecycle::EnabledChanged(Behaviour& b) {
    // Inside a build, components not yet awoken wait for the end of the build.
    if (batchDepth_ > 0 && !b.awoken_) {
        batched_.emplace_back(&b);
        return;
    }
    Refresh(b);
}

// Brings what was delivered to b in line with what its flags and its object ask for now. Calling
// it again without a change does nothing, so callers need not track what changed. A component on
// an inactive object gets no Awake until the object goes active; one that is merely disabled is
// still awoken, but gets no OnEnable and no place in the start queue.
void Lifecycle::Refresh(Behaviour& b) {
    if (IsDoomed(b)) return;
    GameObject& o = b.gameObject();
    if (!o.activeInHierarchy()) {
        Disable(b);
        return;
    }
    if (!b.awoken_) {
        if (!b.created_) {
            b.created_ = true;
            b.EngineCreated();
            if (IsDoomed(b)) return;
        }
        // Set before the call, so that an Awake which toggles its own object or component
        // re-enters Refresh without being awoken a second time.
        b.awoken_ = true;
        b.Awake();
        if (IsDoomed(b)) return;
    }
    // Worked out after Awake, which may have disabled the component or deactivated its object.
    const bool want = b.enabled_ && o.activeInHierarchy();
    if (want && !b.enableDelivered_) {
        b.enableDelivered_ = true;
        registry_.Add(b);
        // Switching a component off and on again before its first Start leaves its one queue entry
        // in place instead of adding another.
        if (!b.started_ && !b.startQueued_) {
            b.startQueued_ = true;
            startQueue_.emplace_back(&b);
        }
        b.OnEnable();
    } else if (!want) {
        Disable(b);
    }
}

// Does nothing unless OnEnable was delivered, so each OnDisable pairs with one OnEnable and
// callers may call this freely. The flag is cleared first, so a nested call from OnDisable returns
// at once.
void Lifecycle::Disable(Behaviour& b) {
    if (!b.enableDelivered_) return;
    b.enableDelivered_ = false;
    registry_.Remove(b);
    stopRoutines_(b);
    b.OnDisable();
}

// Flags the whole subtree but queues only its top. Reparented relies on that difference: a queued
// object was asked for itself, while one that is only flagged is doomed through an ancestor.
void Lifecycle::RequestDestroy(GameObject& o) {
    if (o.IsDestroyRequested()) return;
    std::vector<GameObject*> objects;
    CollectSubtree(o, objects);
    for (GameObject* obj : objects) obj->destroyRequested_ = true;
    pendingObjects_.emplace_back(&o);
}

void Lifecycle::Reparented(GameObject& o) {
    const GameObject* parent = o.parent();
    if (parent && parent->IsDestroyRequested()) {
        RequestDestroy(o);
        return;
    }
    if (!o.destroyRequested_) return;
    auto requested = [this](const GameObject& x) {
        return std::any_of(pendingObjects_.begin(), pendingObjects_.end(),
                           [&x](const Handle<GameObject>& h) { return h.get() == &x; });
    };
    if (requested(o)) return;
    // It was doomed only with the tree it left: alive again, but for what was asked for itself.
    std::vector<GameObject*> tree;
    CollectSubtree(o, tree);
    // Clears the whole tree, then dooms again what is queued in its own right. Example: in A > B >
    // C both C and A were destroyed, so all three are flagged and C and A are queued. Moving B out
    // clears B and C, then finds C queued and flags it again: B lives on, C does not.
    for (GameObject* x : tree) x->destroyRequested_ = false;
    for (GameObject* x : tree) {
        if (!requested(*x)) continue;
        std::vector<GameObject*> doomed;
        CollectSubtree(*x, doomed);
        for (GameObject* d : doomed) d->destroyRequested_ = true;
    }
}

// A component of a doomed object is not queued, because it goes with the object.
void Lifecycle::RequestDestroy(Component& c) {
    if (IsDoomed(c)) return;
    c.destroyRequested_ = true;
    pendingComponents_.emplace_back(&c);
}

bool Lifecycle::FlushDestroyed() {
    bool any = false;
    for (int round = 0; round < kMaxDestroyRounds && HasPendingDestroy(); ++round) {
        // The call stands to the left of ||, otherwise the first round that freed something would
        // keep later rounds from running.
        any = FlushRound() || any;
    }
    if (HasPendingDestroy()) {
        Log::Warning("Destruction keeps asking for more destruction after " +
                     std::to_string(kMaxDestroyRounds) + " rounds; the rest waits a frame");
    }
    return any;
}

// One round: disable and destroy the lone components, do the same for the doomed trees, and free
// only after those callbacks have run. Both queues are emptied up front, so what the callbacks ask
// for waits for the next round of FlushDestroyed.
bool Lifecycle::FlushRound() {
    const auto roots = std::exchange(pendingObjects_, {});
    const auto comps = std::exchange(pendingComponents_, {});

    // Components destroyed on their own (their object lives on).
    std::vector<Component*> lone;
    for (const auto& h : comps) {
        if (Component* c = h.get(); c && !c->gameObject().IsDestroyRequested()) lone.push_back(c);
    }
    // Two loops, so that every OnDisable of the group has run before its first OnDestroy.
    for (Component* c : lone) {
        if (Behaviour* b = c->AsBehaviour()) Disable(*b);
    }
    for (Component* c : lone) DeliverDestroy(*c);

    // Objects: gather the doomed trees, deliver, and gather again in case the callbacks moved
    // objects into or out of them, until the trees are stable.
    std::unordered_set<GameObject*> seen;
    std::vector<GameObject*> doomed;
    for (int pass = 0; pass < kMaxDestroyRounds; ++pass) {
        std::vector<GameObject*> fresh;
        for (const auto& h : roots) {
            GameObject* root = h.get();
            if (!root) continue;
            std::vector<GameObject*> tree;
            CollectSubtree(*root, tree);
            for (GameObject* o : tree) {
                // Only objects not met in an earlier pass get callbacks. If pass 0 moves X into a
                // doomed tree, pass 1 finds just X, and pass 2 finds nothing new and ends the
                // loop.
                if (seen.insert(o).second) {
                    // An object created or moved under the tree after the request may not carry
                    // the flag yet.
                    o->destroyRequested_ = true;
                    fresh.push_back(o);
                }
            }
        }
        if (fresh.empty()) break;
        doomed.insert(doomed.end(), fresh.begin(), fresh.end());
        DeliverForObjects(fresh);
    }

    // Free: lone components, then the topmost doomed objects (their subtrees go with them).
    const bool any = !lone.empty() || !doomed.empty();
    std::vector<Handle<Component>> loneHandles(lone.begin(), lone.end());
    for (const auto& h : loneHandles) {
        // The callbacks above may have doomed the object of a lone component; the component then
        // stays and is freed along with that object.
        if (Component* c = h.get(); c && !c->gameObject().IsDestroyRequested()) {
            c->gameObject().RemoveComponent(*c);
        }
    }
    // With A > B > C doomed, only A is a top; freeing it frees B and C through the child lists.
    // The tops are all picked before the first is freed, since parent() must not be read from an
    // object that is gone.
    std::vector<GameObject*> tops;
    for (GameObject* o : doomed) {
        if (!o->parent() || !seen.contains(o->parent())) tops.push_back(o);
    }
    for (GameObject* o : tops) o->Detach().reset();
    return any;
}

// Every component in the group is disabled before any gets OnDestroy, even across objects.
void Lifecycle::DeliverForObjects(const std::vector<GameObject*>& objects) {
    std::vector<Component*> comps;
    for (GameObject* o : objects) {
        for (Component* c : o->GetAllComponents()) comps.push_back(c);
    }
    for (Component* c : comps) {
        if (Behaviour* b = c->AsBehaviour()) Disable(*b);
    }
    for (Component* c : comps) DeliverDestroy(*c);
}

void Lifecycle::DeliverDestroy(Component& c) {
    Behaviour* b = c.AsBehaviour();
    // Plain components have no callbacks. The flag keeps a component that is gathered again in a
    // later round from being told twice.
    if (!b || b->destroyDelivered_) return;
    b->destroyDelivered_ = true;
    // Disable stops routines only for a component that was enabled, and it does so before
    // OnDisable, which may start new ones.
    stopRoutines_(*b);
    // OnDestroy pairs with Awake, so a component that was never awoken gets only EngineDestroying.
    if (b->awoken_) b->OnDestroy();
    b->EngineDestroying();
}

bool Lifecycle::HasWork(Pass pass) const {
    switch (pass) {
        case Pass::Start:
            // May be true with nobody to call: entries disabled or doomed since they were queued
            // stay until RunStartPass drops them.
            return !startQueue_.empty();
        case Pass::FixedUpdate:
            return registry_.CountInPass(EnabledRegistry::Pass::FixedUpdate) > 0;
        case Pass::Update:
            return registry_.CountInPass(EnabledRegistry::Pass::Update) > 0;
        case Pass::LateUpdate:
            return registry_.CountInPass(EnabledRegistry::Pass::LateUpdate) > 0;
    }
    return false;
}

void Lifecycle::RunPass(Pass pass) {
    switch (pass) {
        case Pass::Start:
            RunStartPass();
            return;
        case Pass::FixedUpdate:
        case Pass::Update:
        case Pass::LateUpdate:
            RunFramePass(pass);
            return;
    }
}

void Lifecycle::RunStartPass() {
    if (startQueue_.empty()) return;
    // Taken when the pass begins: what is enabled meanwhile starts in the next pass.
    std::vector<std::pair<std::uint64_t, Handle<Behaviour>>> due;
    due.reserve(startQueue_.size());
    for (auto& h : std::exchange(startQueue_, {})) {
        Behaviour* b = h.get();
        if (!b) continue;
        // Cleared even for entries dropped on the next line: a component disabled before its Start
        // can then be queued again by Refresh when it is next enabled.
        b->startQueued_ = false;
        if (!b->enableDelivered_ || b->started_ || IsDoomed(*b)) continue;
        // The key is read once per entry, so a callback that changes the hierarchy cannot upset
        // the order of a pass under way.
        due.emplace_back(registry_.PassKey(*b), std::move(h));
    }
    std::sort(due.begin(), due.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : due) {
        Behaviour* b = entry.second.get();
        // Checked again, because a Start earlier in this loop may have disabled or doomed this
        // one.
        if (!b || !b->enableDelivered_ || b->started_ || IsDoomed(*b)) continue;
        // Set before the call, so a Start that switches itself off and on is not queued again.
        b->started_ = true;
        b->Start();
    }
}

void Lifecycle::RunFramePass(Pass pass) {
    // Start would fall through to LateUpdate here, but RunPass sends it to RunStartPass instead.
    const auto which = pass == Pass::FixedUpdate ? EnabledRegistry::Pass::FixedUpdate
                       : pass == Pass::Update    ? EnabledRegistry::Pass::Update
                                                 : EnabledRegistry::Pass::LateUpdate;
    const auto members = registry_.InPass(which);
    if (members.empty()) return;
    // Taken when the pass begins: nothing is freed before the end of the frame, and each one
    // is checked again right before its call.
    const std::vector<Behaviour*> list(members.begin(), members.end());
    const auto bit = static_cast<std::uint8_t>(1u << static_cast<unsigned>(which));
    for (Behaviour* b : list) {
        // A component enabled since the last Start pass has no Start yet and is passed over until
        // it has.
        if (!b->enableDelivered_ || !b->started_ || IsDoomed(*b)) continue;
        switch (pass) {
            case Pass::FixedUpdate:
                b->FixedUpdate();
                break;
            case Pass::Update:
                b->Update();
                break;
            case Pass::LateUpdate:
                b->LateUpdate();
                break;
            case Pass::Start:
                break;
        }
        // Tested after the call. Dropping a member here cannot disturb the loop, which walks its
        // own copy.
        if (b->emptyPasses_ & bit) registry_.DropFromPass(*b, which);
    }
}

}  // namespace vexlo::platform

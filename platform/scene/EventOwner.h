// The owner of a subscription (a swipe handler, a UI listener): a weak handle to the component
// that subscribed, or none for a listener that is no component (a test, plain scene wiring). An
// owned subscription runs only while its owner may take events and is dropped once the owner is
// freed, so no handler ever runs on a dead, doomed or disabled component. Main thread only.
#pragma once

#include <utility>

#include "platform/scene/Handle.h"
#include "platform/scene/Lifecycle.h"

namespace vexlo::platform {

class Behaviour;

class EventOwner {
  public:
    EventOwner() = default;
    EventOwner(Handle<Behaviour> owner) : owner_(std::move(owner)) {}  // NOLINT: implicit
    template <class T>
    EventOwner(T* owner) : owner_(Handle<Behaviour>(owner)) {}  // NOLINT: implicit, from `this`

    // An owner was given and has been freed: the subscription can go.
    bool Gone() const { return owner_.id() != 0 && !owner_; }
    // The handler may run now.
    bool TakesEvents() const {
        return owner_.id() == 0 || (owner_ && Lifecycle::ReceivesEvents(*owner_));
    }

  private:
    Handle<Behaviour> owner_;
};

}  // namespace vexlo::platform

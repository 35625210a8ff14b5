// Behaviour: the enabled flag. The routine and tween shortcuts are in
// runtime/BehaviourShortcuts.cpp, beside the engine they forward to.
#include "platform/scene/Behaviour.h"

#include "platform/scene/Lifecycle.h"

namespace vexlo::platform {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    gameObject().lifecycle().EnabledChanged(*this);
}

}  // namespace vexlo::platform

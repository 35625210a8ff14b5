// Component: access to its object and engine.
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"

namespace vexlo::platform {

Transform& Component::transform() const {
    return owner_->transform();
}
Engine& Component::engine() const {
    return owner_->engine();
}
const std::string& Component::name() const {
    return owner_->name;
}
bool Component::CompareTag(std::string_view tag) const {
    return owner_->CompareTag(tag);
}

}  // namespace vexlo::platform

// Object identity: ids from one process-wide counter, so handles never confuse two engines.
#include "platform/scene/Object.h"

#include <atomic>

namespace vexlo::platform {

std::uint64_t Object::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Object::Object() : id_(NextId()), life_(std::make_shared<const std::uint64_t>(id_)) {}

Object::Object(const Object&) : Object() {}

}  // namespace vexlo::platform

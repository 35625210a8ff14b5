// What a clone of an object tree maps: original object and component ids to their copies. A
// component overrides OnCloned to point handles that referred into the original tree at the
// matching copies (handles to anything outside the tree stay as they were).
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/scene/Handle.h"
#include "platform/scene/Object.h"

namespace vexlo::platform {

class CloneMap {
  public:
    void Add(const Object& original, Object& copy) { map_[original.GetInstanceID()] = &copy; }

    // The copy of h's target when it lies in the cloned tree, else h itself.
    template <class T>
    Handle<T> Remap(const Handle<T>& h) const {
        auto it = map_.find(h.id());
        if (it == map_.end()) return h;
        return Handle<T>(dynamic_cast<T*>(it->second));
    }

    std::size_t size() const { return map_.size(); }

  private:
    std::unordered_map<std::uint64_t, Object*> map_;
};

}  // namespace vexlo::platform

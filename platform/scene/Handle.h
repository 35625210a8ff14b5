// Weak handle to a game object or component: reads as none once its target has been freed, so
// statics and fields that outlive a scene never reach freed memory. The target stays alive (and
// the handle true) until the end of the frame in which its destruction was asked for.
// Dereferencing a dead handle is a null dereference: test it first. Main thread only.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/scene/Object.h"

namespace vexlo::platform {

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT: implicit, so fields can be reset with = nullptr
    Handle(T* target) {        // NOLINT: implicit from a live object
        if (target) {
            const Object& o = *target;
            ptr_ = target;
            life_ = o.life_;
            id_ = o.id_;
        }
    }
    Handle(T& target) : Handle(&target) {}  // NOLINT

    template <class U>
    requires std::convertible_to<U*, T*> Handle(const Handle<U>& other)
        : Handle(other.get()) {}  // NOLINT

    // The target, or nullptr once it has been freed.
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    // The id of the target this handle was made for (kept after the target died); 0 for none.
    std::uint64_t id() const { return id_; }
    void reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return !a; }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<const std::uint64_t> life_;
    std::uint64_t id_ = 0;
};

// A handle of another type to the same live target, or none when the target is not a U.
template <class U, class T>
Handle<U> HandleCast(const Handle<T>& h) {
    return Handle<U>(dynamic_cast<U*>(h.get()));
}

}  // namespace vexlo::platform

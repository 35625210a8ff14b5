// Whether a component is a T, quickly: GetComponent and the scene's searches ask this many times
// a frame, and a dynamic_cast that fails compares type names all along the class hierarchy. The
// answer depends only on the component's dynamic type, so each T keeps the answers for the types
// it has met (one dynamic_cast each); an exact match is a pointer comparison. Main thread only
// (the caches are per thread, so another thread is merely slower). Depends on Component.
#pragma once

#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/scene/Component.h"

namespace vexlo::platform {

namespace detail {

template <class T>
bool IsA(const std::type_info& type, Component* c) {
    thread_local std::unordered_map<const std::type_info*, bool> known;
    auto [it, fresh] = known.try_emplace(&type, false);
    if (fresh) it->second = dynamic_cast<T*>(c) != nullptr;
    return it->second;
}

}  // namespace detail

// c as a T, or nullptr when it is none (or c is nullptr).
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(c);  // an interface beside Component: no shortcut
    } else {
        if (!c) return nullptr;
        const std::type_info& type = typeid(*c);
        if (&type == &typeid(T) || detail::IsA<T>(type, c)) return static_cast<T*>(c);
        return nullptr;
    }
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace vexlo::platform

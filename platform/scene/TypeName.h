// Readable type names for log lines: a class's own `static constexpr const char* kTypeName`
// when it declares one, else its demangled name without namespaces ("GameController").
#pragma once

#include <string>
#include <typeinfo>

namespace vexlo::platform {

// "vexlo::play::GameController" from the mangled name, without the namespaces.
std::string DemangledTypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
    if constexpr (requires { T::kTypeName; }) {
        return std::string(T::kTypeName);
    } else {
        return DemangledTypeName(typeid(T));
    }
}

}  // namespace vexlo::platform

// Demangling through the C++ runtime (GCC and Clang).
#include "platform/scene/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace vexlo::platform {

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && text) ? std::string(text.get()) : std::string(type.name());
    // Drop namespaces, but not inside template arguments.
    const auto angle = name.find('<');
    const auto colons = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    if (colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

}  // namespace vexlo::platform

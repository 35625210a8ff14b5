/*
 * The headless flag alone decides which Create runs, and its result, null included, passes
 * unchanged to the caller.
 */
#include "platform/sdl/BackendFactory.h"

#include "platform/sdl/HeadlessBackend.h"
#include "platform/sdl/WindowBackend.h"

namespace vexlo::platform::sdl {

std::unique_ptr<Backend> CreateBackend(const BackendOptions& options) {
    if (options.headless) return HeadlessBackend::Create(options);
    return WindowBackend::Create(options);
}

}  // namespace vexlo::platform::sdl

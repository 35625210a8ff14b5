// Picks the backend at run time: headless when asked, else the desktop window. nullptr (with a
// log line saying why) when it cannot start, e.g. no display for a window. Depends on both.
#pragma once

#include <memory>

#include "platform/backend/Backend.h"

namespace vexlo::platform::sdl {

std::unique_ptr<Backend> CreateBackend(const BackendOptions& options);

}  // namespace vexlo::platform::sdl

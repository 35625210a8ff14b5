// Per-thread nice level: on Linux a thread's id addresses it alone.
#include "platform/os/ThreadPriority.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace vexlo::platform {

namespace {

constexpr int kBackgroundNice = 10;

}  // namespace

bool ThreadPriority::LowerCurrent() {
#if defined(__linux__)
    const auto self = static_cast<id_t>(::gettid());
    // A process already run at a lower priority (a nice build job) keeps it: raising it back
    // would need a privilege and is not the point.
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, self);
    if (errno == 0 && now >= kBackgroundNice) return true;
    return ::setpriority(PRIO_PROCESS, self, kBackgroundNice) == 0;
#else
    return false;
#endif
}

}  // namespace vexlo::platform

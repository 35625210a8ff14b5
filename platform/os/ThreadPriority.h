// Scheduling of background threads: a worker that must never take the processor from the frame
// (a live search, say) lowers its own priority. Linux nice levels per thread; elsewhere nothing.
#pragma once

namespace vexlo::platform {

struct ThreadPriority {
    // Lowers the calling thread's priority to that of background work; false when the system
    // would not (the thread then runs as before).
    static bool LowerCurrent();
};

}  // namespace vexlo::platform

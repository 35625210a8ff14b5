// Sleep-based pacing; a frame that ran late resets the schedule instead of catching up.
#include "platform/sdl/FramePacer.h"

#include <thread>

namespace vexlo::platform::sdl {

void FramePacer::SetRate(double hz) {
    if (hz < 1) hz = 60;
    interval_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / hz));
}

void FramePacer::Wait() {
    const auto now = std::chrono::steady_clock::now();
    if (last_ && now < *last_ + interval_) {
        std::this_thread::sleep_until(*last_ + interval_);
        last_ = *last_ + interval_;
        return;
    }
    last_ = now;
}

}  // namespace vexlo::platform::sdl

// Keeps the window's frames at least one display interval apart when vsync does not block (some
// drivers, software rendering, hidden windows), so the loop never spins a core. Reads the real
// clock: window backend only. Depends on the standard library.
#pragma once

#include <chrono>
#include <optional>

namespace vexlo::platform::sdl {

class FramePacer {
  public:
    explicit FramePacer(double hz = 60.0)
        : interval_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
              std::chrono::duration<double>(1.0 / hz))) {}
    void SetRate(double hz);
    // Sleeps until one interval has passed since the previous call returned.
    void Wait();

  private:
    std::chrono::steady_clock::duration interval_;
    std::optional<std::chrono::steady_clock::time_point> last_;
};

}  // namespace vexlo::platform::sdl

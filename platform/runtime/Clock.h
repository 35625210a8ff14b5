// Where frame time comes from: the real monotonic clock for the window, or a manual clock with
// a fixed step for tests, headless runs and recordings (nothing else reads the wall clock).
#pragma once

#include <chrono>
#include <optional>

namespace vexlo::platform {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds elapsed since the previous call (the first call returns 0 for a real clock).
    virtual double NextDelta() = 0;
};

class RealClock final : public Clock {
  public:
    double NextDelta() override;

  private:
    std::optional<std::chrono::steady_clock::time_point> last_;
};

// Each frame lasts `step` seconds unless a one-off delta was queued with Advance.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(double step = 1.0 / 60.0) : step_(step) {}
    double NextDelta() override;
    void SetStep(double step) { step_ = step; }
    double Step() const { return step_; }
    // The next frame lasts exactly `seconds` (once).
    void Advance(double seconds) { pending_ = seconds; }

  private:
    double step_;
    std::optional<double> pending_;
};

}  // namespace vexlo::platform

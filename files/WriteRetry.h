// When a store tries a failed write again: the first failure waits `first` seconds, each
// further one in a row twice as long, up to `longest`; a success starts afresh. So a read-only
// folder costs an attempt now and then, not one a frame. Times are seconds on the caller's clock
// (the engine's frame time), so tests drive it. A plain value; standard library only.
#pragma once

#include <algorithm>

namespace vexlo::files {

class WriteRetry {
  public:
    explicit WriteRetry(double first = 0.5, double longest = 60)
        : first_(first), longest_(longest) {}

    // Whether a write may be tried at `now`.
    bool Due(double now) const { return failures_ == 0 || now >= nextTry_; }
    void Failed(double now) {
        wait_ = failures_ == 0 ? first_ : std::min(wait_ * 2, longest_);
        ++failures_;
        nextTry_ = now + wait_;
    }
    void Succeeded() { failures_ = 0; }
    int failures() const { return failures_; }

  private:
    double first_;
    double longest_;
    double wait_ = 0;
    double nextTry_ = 0;
    int failures_ = 0;
};

}  // namespace vexlo::files

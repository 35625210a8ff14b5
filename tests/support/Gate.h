// Test helper: a gate a worker thread waits at until the test opens it, or gives up after a
// bound. A worker that gave up tells that the test could not open it in time, as when the test
// thread was held up by a join on the worker; the bound keeps that fault a failure, not a hang.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vexlo::test {

class Gate {
  public:
    enum class Passage { Waiting, Opened, GaveUp };

    // Worker side: waits for Open, at most the bound.
    void Pass() {
        std::unique_lock lock(mutex_);
        reached_ = true;
        changed_.notify_all();
        const bool opened =
            changed_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
        passage_ = opened ? Passage::Opened : Passage::GaveUp;
        changed_.notify_all();
    }
    // Test side.
    void WaitUntilReached() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return reached_; });
    }
    void Open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // How the worker got through, once it has.
    Passage WaitUntilPassed() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return passage_ != Passage::Waiting; });
        return passage_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool reached_ = false;
    bool open_ = false;
    Passage passage_ = Passage::Waiting;
};

}  // namespace vexlo::test

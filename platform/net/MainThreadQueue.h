// The only way network threads reach the game: they push, the main thread drains once a frame.
// Bounded: past the cap new items are dropped and counted (the game never waits, and a flood
// cannot grow memory). Tests wait for items with a bound instead of sleeping. Standard library.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace vexlo::platform::net {

template <class T>
class MainThreadQueue {
  public:
    explicit MainThreadQueue(std::size_t capacity = 1024) : capacity_(capacity) {}

    // Any thread. False when the queue was full and the item was dropped.
    bool Push(T item) {
        {
            std::lock_guard lock(mutex_);
            if (items_.size() >= capacity_) {
                ++dropped_;
                return false;
            }
            items_.push_back(std::move(item));
        }
        ready_.notify_all();
        return true;
    }

    // Main thread: everything queued so far, oldest first.
    std::vector<T> Drain() {
        std::lock_guard lock(mutex_);
        std::vector<T> out(std::make_move_iterator(items_.begin()),
                           std::make_move_iterator(items_.end()));
        items_.clear();
        return out;
    }

    // Blocks until something is queued or `bound` passes; true when something is queued.
    bool WaitForItems(std::chrono::milliseconds bound) {
        std::unique_lock lock(mutex_);
        return ready_.wait_for(lock, bound, [&] { return !items_.empty(); });
    }

    // Items dropped since the last call.
    std::size_t TakeDroppedCount() {
        std::lock_guard lock(mutex_);
        const std::size_t n = dropped_;
        dropped_ = 0;
        return n;
    }

  private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<T> items_;
    std::size_t capacity_;
    std::size_t dropped_ = 0;
};

}  // namespace vexlo::platform::net

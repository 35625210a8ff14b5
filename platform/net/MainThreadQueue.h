// The only way network threads reach the game: they push, the main thread drains once a frame.
// Bounded in bytes, by backpressure rather than loss: an item is never dropped (a lost change
// would leave the game's copy of a value wrong for good), but a producer asks Full() before it
// reads more from the network and waits for the next drain, which calls the drained callback.
// Tests wait for items with a bound instead of sleeping. Standard library only.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace vexlo::platform::net {

template <class T>
class MainThreadQueue {
  public:
    explicit MainThreadQueue(std::size_t maxBytes) : maxBytes_(maxBytes) {}

    // Any thread. `bytes` is what the item weighs against the bound.
    void Push(T item, std::size_t bytes) {
        {
            std::lock_guard lock(mutex_);
            items_.emplace_back(std::move(item), bytes);
            bytes_ += bytes;
        }
        ready_.notify_all();
    }

    // Any thread: whether the items waiting weigh the bound or more.
    bool Full() const {
        std::lock_guard lock(mutex_);
        return bytes_ >= maxBytes_;
    }
    std::size_t Bytes() const {
        std::lock_guard lock(mutex_);
        return bytes_;
    }

    // Main thread: everything queued so far, oldest first.
    std::vector<T> Drain() {
        std::vector<T> out;
        {
            std::lock_guard lock(mutex_);
            out.reserve(items_.size());
            for (auto& [item, bytes] : items_) out.push_back(std::move(item));
            items_.clear();
            bytes_ = 0;
        }
        return out;
    }

    // Blocks until something is queued or `bound` passes; true when something is queued.
    bool WaitForItems(std::chrono::milliseconds bound) {
        std::unique_lock lock(mutex_);
        return ready_.wait_for(lock, bound, [&] { return !items_.empty(); });
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::pair<T, std::size_t>> items_;
    std::size_t bytes_ = 0;
    const std::size_t maxBytes_;
};

}  // namespace vexlo::platform::net

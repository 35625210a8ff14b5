// Waits on a condition variable until a predicate holds or a stop is requested: what C++20's
// stop-token overloads of condition_variable_any::wait and wait_for do, written out because not
// every standard library has them yet (the web build's libc++ 13 has not). The lock's mutex must
// be the one that guards the predicate; the stop may come from any thread, holding that mutex
// or not. Standard library only.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

namespace vexlo::core {

// Wakes the waiter when a stop is requested from another thread. It notifies under the mutex, so
// the waiter is either before its check of the stop or inside wait, never in between; on the
// waiter's own thread (the stop came as the wait began) the check sees it.
struct NotifyOnStop {
    std::condition_variable_any* cv;
    std::mutex* mutex;
    std::thread::id waiter;
    void operator()() const {
        if (std::this_thread::get_id() == waiter) return;
        std::lock_guard held(*mutex);
        cv->notify_all();
    }
};

// Waits until pred() holds (true) or a stop is requested (false, unless pred() holds too).
template <class Predicate>
bool WaitUnlessStopped(std::condition_variable_any& cv, std::unique_lock<std::mutex>& lock,
                       const std::stop_token& stop, Predicate pred) {
    std::stop_callback wake(stop, NotifyOnStop{&cv, lock.mutex(), std::this_thread::get_id()});
    while (!pred()) {
        if (stop.stop_requested()) return false;
        cv.wait(lock);
    }
    return true;
}

// The same with a time limit: false when it passes (or a stop came) before pred() holds.
template <class Rep, class Period, class Predicate>
bool WaitForUnlessStopped(std::condition_variable_any& cv, std::unique_lock<std::mutex>& lock,
                          const std::stop_token& stop, std::chrono::duration<Rep, Period> limit,
                          Predicate pred) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::stop_callback wake(stop, NotifyOnStop{&cv, lock.mutex(), std::this_thread::get_id()});
    while (!pred()) {
        if (stop.stop_requested()) return false;
        if (cv.wait_until(lock, deadline) == std::cv_status::timeout) return pred();
    }
    return true;
}

}  // namespace vexlo::core

// Waits on a condition variable until a predicate holds or a stop is requested: what C++20's
// stop-token overloads of condition_variable_any::wait and wait_for do, written out because not
// every standard library has them yet (the web build's libc++ 13 has not). The lock's mutex must
// be the one that guards the predicate; the stop may come from any thread, holding that mutex or
// not. A stop wakes the wait at once, unless it comes in the instant between the wait's look at
// the stop and its sleep, which only the library's own mutex could close: that one is seen at
// the next look, kStopLook later. Standard library only.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace vexlo::core {

// How long a stop may go unseen at worst.
inline constexpr std::chrono::milliseconds kStopLook{50};

// Wakes the waiters when a stop is requested.
struct NotifyOnStop {
    std::condition_variable_any* cv;
    void operator()() const { cv->notify_all(); }
};

// Waits until pred() holds (true) or a stop is requested (false, unless pred() holds too).
template <class Predicate>
bool WaitUnlessStopped(std::condition_variable_any& cv, std::unique_lock<std::mutex>& lock,
                       const std::stop_token& stop, Predicate pred) {
    std::stop_callback wake(stop, NotifyOnStop{&cv});
    while (!pred()) {
        if (stop.stop_requested()) return false;
        cv.wait_for(lock, kStopLook);
    }
    return true;
}

// The same with a time limit: false when it passes (or a stop came) before pred() holds.
template <class Rep, class Period, class Predicate>
bool WaitForUnlessStopped(std::condition_variable_any& cv, std::unique_lock<std::mutex>& lock,
                          const std::stop_token& stop, std::chrono::duration<Rep, Period> limit,
                          Predicate pred) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(limit);
    std::stop_callback wake(stop, NotifyOnStop{&cv});
    while (!pred()) {
        if (stop.stop_requested()) return false;
        const Clock::time_point now = Clock::now();
        if (now >= deadline) return pred();
        cv.wait_until(lock, std::min(deadline, now + Clock::duration(kStopLook)));
    }
    return true;
}

}  // namespace vexlo::core

// Routines: C++20 coroutines started on a Behaviour (Behaviour::StartCoroutine) and resumed by
// the engine's RoutineScheduler. A routine body co_awaits one of the waits below; anything else
// is not awaitable here. A routine member function may use `this` freely: the scheduler destroys
// the coroutine frame when the owning component is disabled or destroyed, before it is freed.
// Lambdas with captures must not be routines (their captures die before the frame).
#pragma once

#include <coroutine>
#include <cstdint>
#include <string>
#include <utility>

namespace vexlo::platform {

enum class RoutineWaitKind { None, NextFrame, EndOfFrame, Seconds, RealSeconds };

struct RoutineWait {
    RoutineWaitKind kind = RoutineWaitKind::None;
    double seconds = 0;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        bool failed = false;
        std::string error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Hands the frame over to the scheduler.
    CoroutineHandle Release() { return std::exchange(h_, {}); }

  private:
    explicit Routine(CoroutineHandle h) : h_(h) {}
    CoroutineHandle h_;
};

// Identifies a started routine; a stopped or finished routine's id stays invalid for good.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

namespace detail {
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame's routine pass.
struct WaitForNextFrame : detail::WaitBase {
    void await_suspend(Routine::CoroutineHandle h) const noexcept {
        h.promise().wait = {RoutineWaitKind::NextFrame, 0};
    }
};

// Resumes after this frame has been drawn (the next frame's, when already past that point).
struct WaitForEndOfFrame : detail::WaitBase {
    void await_suspend(Routine::CoroutineHandle h) const noexcept {
        h.promise().wait = {RoutineWaitKind::EndOfFrame, 0};
    }
};

// Resumes in the first routine pass at least `seconds` of scaled time later (never this frame).
struct WaitForSeconds : detail::WaitBase {
    float seconds = 0;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::CoroutineHandle h) const noexcept {
        h.promise().wait = {RoutineWaitKind::Seconds, seconds};
    }
};

// The same in unscaled time: it runs out while the time scale is 0.
struct WaitForSecondsRealtime : detail::WaitBase {
    float seconds = 0;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Routine::CoroutineHandle h) const noexcept {
        h.promise().wait = {RoutineWaitKind::RealSeconds, seconds};
    }
};

}  // namespace vexlo::platform

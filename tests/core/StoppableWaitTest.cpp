// The stop-token waits: they end when the predicate holds, when a stop comes from another thread
// (before the wait or during it, with the mutex held or not), and when the time limit passes.
#include <gtest/gtest.h>

#include <thread>

#include "core/StoppableWait.h"

namespace vexlo::core {
namespace {

struct Waiting {
    std::mutex mutex;
    std::condition_variable_any cv;
    std::stop_source stop;
    bool ready = false;
};

TEST(StoppableWait, AHoldingPredicateEndsTheWaitAtOnce) {
    Waiting w;
    w.ready = true;
    std::unique_lock lock(w.mutex);
    EXPECT_TRUE(WaitUnlessStopped(w.cv, lock, w.stop.get_token(), [&] { return w.ready; }));
    EXPECT_TRUE(WaitForUnlessStopped(w.cv, lock, w.stop.get_token(), std::chrono::hours(1),
                                     [&] { return w.ready; }));
}

TEST(StoppableWait, AStopFromAnotherThreadEndsTheWait) {
    for (const bool timed : {false, true}) {
        Waiting w;
        std::unique_lock lock(w.mutex);
        std::thread stopper([&] { w.stop.request_stop(); });
        const bool done =
            timed ? WaitForUnlessStopped(w.cv, lock, w.stop.get_token(), std::chrono::hours(1),
                                         [&] { return w.ready; })
                  : WaitUnlessStopped(w.cv, lock, w.stop.get_token(), [&] { return w.ready; });
        lock.unlock();
        stopper.join();
        EXPECT_FALSE(done) << (timed ? "timed" : "untimed");
    }
}

// The stopping thread holds the mutex as it asks for the stop (as a destructor does): no
// deadlock, and the wait ends.
TEST(StoppableWait, AStopAskedUnderTheMutexEndsTheWait) {
    Waiting w;
    std::unique_lock lock(w.mutex);
    std::thread stopper([&] {
        std::lock_guard held(w.mutex);
        w.stop.request_stop();
    });
    EXPECT_FALSE(WaitUnlessStopped(w.cv, lock, w.stop.get_token(), [&] { return w.ready; }));
    lock.unlock();
    stopper.join();
}

TEST(StoppableWait, AStopBeforeTheWaitEndsItAtOnce) {
    Waiting w;
    w.stop.request_stop();
    std::unique_lock lock(w.mutex);
    EXPECT_FALSE(WaitUnlessStopped(w.cv, lock, w.stop.get_token(), [&] { return w.ready; }));
}

TEST(StoppableWait, ANotifiedPredicateEndsTheWaitWithTrue) {
    Waiting w;
    std::unique_lock lock(w.mutex);
    std::thread notifier([&] {
        std::lock_guard held(w.mutex);
        w.ready = true;
        w.cv.notify_all();
    });
    EXPECT_TRUE(WaitUnlessStopped(w.cv, lock, w.stop.get_token(), [&] { return w.ready; }));
    lock.unlock();
    notifier.join();
}

TEST(StoppableWait, ThePassedLimitEndsTheTimedWaitWithThePredicate) {
    Waiting w;
    std::unique_lock lock(w.mutex);
    EXPECT_FALSE(WaitForUnlessStopped(w.cv, lock, w.stop.get_token(), std::chrono::seconds(0),
                                      [&] { return w.ready; }));
}

}  // namespace
}  // namespace vexlo::core

// A thread of its own for work off the main thread, sharing one record with the owner that
// started it. Start hands the record to a new thread and lets that thread go at once: the owner
// asks it to stop through the record's stop source and never waits for it (no join, so no frame
// waits), while the thread holds the record until it returns and frees it if it is the last
// owner. What the work throws (std::bad_alloc when memory runs out) goes to the record's Fail
// instead of ending the process. Standard library and SearchOutcome only.
#pragma once

#include <concepts>
#include <exception>
#include <memory>
#include <new>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "solve/SearchOutcome.h"

namespace vexlo::solve {

// What a worker's record offers: the stop source its owner sets, and where an error goes.
template <typename Record>
concept WorkRecord = requires(Record& r, std::string why) {
    { r.stop } -> std::convertible_to<std::stop_source&>;
    r.Fail(std::move(why));
};

class Worker {
  public:
    // Runs work(*record) on a new thread; false (and record->Fail called) when no thread could
    // be made.
    template <WorkRecord Record, std::invocable<Record&> Work>
    static bool Start(std::shared_ptr<Record> record, Work work) {
        try {
            std::thread([record, work = std::move(work)]() mutable {
                Guarded(*record, work);
            }).detach();
            return true;
        } catch (const std::system_error& e) {
            record->Fail(std::string("no worker thread could be started: ") + e.what());
            return false;
        }
    }

    // Runs work(record), handing what it throws to record.Fail.
    template <WorkRecord Record, std::invocable<Record&> Work>
    static void Guarded(Record& record, Work& work) {
        try {
            work(record);
        } catch (const std::bad_alloc&) {
            record.Fail(kOutOfMemory);
        } catch (const std::exception& e) {
            record.Fail(e.what());
        } catch (...) {
            record.Fail("an unknown error");
        }
    }
};

}  // namespace vexlo::solve

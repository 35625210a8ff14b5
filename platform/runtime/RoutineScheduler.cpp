// Routine scheduling: one list in start order; passes visit only the routines that existed
// when the pass began, so a routine started during a pass waits for the next one.
#include "platform/runtime/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "platform/os/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Lifecycle.h"

namespace vexlo::platform {

// The bare throw rethrows the exception being handled, only to read its message. Nothing leaves
// resume(): the body goes on to its final suspension, where Resume finds failed set.
void Routine::promise_type::unhandled_exception() noexcept {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown exception";
    }
}

RoutineId RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    auto frame = routine.Release();
    if (!frame) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->frame = frame;
    // Entries are held by pointer, so e stays valid if the body starts more routines and entries_
    // grows. The entry is listed before it first runs, so Stop and StopAll can reach it from
    // inside its own body.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    Resume(e);
    // A routine that finished at once is dropped by the next pass's compaction.
    return e.stopped ? RoutineId{} : RoutineId{e.id};
}

void RoutineScheduler::Resume(Entry& e) {
    // A suspension on anything but our waits leaves None: it then counts as one frame.
    e.frame.promise().wait = {};
    e.running = true;
    e.frame.resume();
    e.running = false;
    // The final suspension keeps a finished frame alive, so its promise can still be read here and
    // the frame is destroyed below.
    auto& promise = e.frame.promise();
    if (promise.failed) {
        Log::Error("Routine stopped by an exception: " + promise.error);
        e.stopped = true;
    }
    if (e.frame.done()) e.stopped = true;
    if (e.stopped) {
        e.frame.destroy();
        e.frame = {};
        return;
    }
    e.wait = promise.wait;
    e.suspendedFrame = time_.frameCount;
    if (e.wait.kind == RoutineWaitKind::Seconds) e.deadline = time_.time + e.wait.seconds;
    if (e.wait.kind == RoutineWaitKind::RealSeconds) {
        e.deadline = time_.unscaledTime + e.wait.seconds;
    }
}

double RoutineScheduler::SecondsUntilDue() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& e : entries_) {
        if (e->stopped) continue;
        switch (e->wait.kind) {
            case RoutineWaitKind::Seconds:
                // Scaled waits are converted to real seconds: 2 seconds left at time scale 0.5
                // gives 4.
                if (time_.timeScale > 0) {
                    soonest = std::min(soonest,
                                       std::max(0.0, (e->deadline - time_.time) / time_.timeScale));
                }
                break;
            case RoutineWaitKind::RealSeconds:
                soonest = std::min(soonest, std::max(0.0, e->deadline - time_.unscaledTime));
                break;
            case RoutineWaitKind::None:
            case RoutineWaitKind::NextFrame:
            case RoutineWaitKind::EndOfFrame:
                return 0;
        }
    }
    return soonest;
}

void RoutineScheduler::StopEntry(Entry& e) {
    if (e.stopped) return;
    // Set before the frame is destroyed: destructors of the body's locals run in destroy, and one
    // that stops this routine again then returns at the check above.
    e.stopped = true;
    // A running frame is destroyed by Resume once it suspends.
    if (!e.running) {
        e.frame.destroy();
        e.frame = {};
    }
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_) {
        if (e->id == id.value) StopEntry(*e);
    }
}

// Marks entries and frees their frames but erases nothing, so the lifecycle may call it while a
// pass walks the list.
void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (auto& e : entries_) {
        if (e->owner.get() == &owner) StopEntry(*e);
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == id.value && !e->stopped; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

bool RoutineScheduler::Due(const Entry& e, bool endOfFrame) const {
    if (endOfFrame) return e.wait.kind == RoutineWaitKind::EndOfFrame;
    // Frame waits need a later frame: one made in Update of frame 7 is skipped by that frame's
    // routine pass and met in frame 8. End-of-frame waits bypass this test, so one made in the
    // routine pass is met in the same frame.
    if (time_.frameCount <= e.suspendedFrame) return false;
    switch (e.wait.kind) {
        case RoutineWaitKind::NextFrame:
            return true;
        // Within a microsecond: float frame times rarely add up to a deadline exactly.
        case RoutineWaitKind::Seconds:
            return time_.time + 1e-6 >= e.deadline;
        case RoutineWaitKind::RealSeconds:
            return time_.unscaledTime + 1e-6 >= e.deadline;
        case RoutineWaitKind::None:
            return true;  // a bare suspension counts as one frame
        case RoutineWaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::RunPass(bool endOfFrame) {
    inPass_ = true;
    // The loop indexes up to a fixed count, because a resumed body may append to entries_ and
    // invalidate iterators; nothing is erased until the pass ends, so the indices hold.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped) continue;
        Behaviour* owner = e.owner.get();
        // Checked before the wait, so a routine whose owner is gone frees its frame now, however
        // distant its deadline.
        if (!owner || !owner->isActiveAndEnabled() || Lifecycle::IsDoomed(*owner)) {
            StopEntry(e);
            continue;
        }
        if (Due(e, endOfFrame)) Resume(e);
    }
    inPass_ = false;
    Compact();
}

void RoutineScheduler::RunFramePass() {
    RunPass(false);
}
void RoutineScheduler::RunEndOfFramePass() {
    RunPass(true);
}

void RoutineScheduler::Compact() {
    // A stopped entry that is still running stays listed, because Resume uses it once the body
    // suspends.
    std::erase_if(entries_, [](const auto& e) { return e->stopped && !e->running; });
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) StopEntry(*e);
    if (!inPass_) Compact();
}

}  // namespace vexlo::platform

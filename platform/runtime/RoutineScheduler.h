// Runs routines (see Routine.h) for one engine: a routine started on a Behaviour runs at once
// up to its first wait, then resumes in the routine pass (next-frame and seconds waits) or the
// end-of-frame pass. Routines of a disabled, destroyed or doomed owner are stopped: their frames
// are destroyed, never resumed. A routine that throws ends with a log line. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Routine.h"
#include "platform/scene/Handle.h"

namespace vexlo::platform {

class Behaviour;
struct Time;

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler() { Clear(); }
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId Start(Behaviour& owner, Routine routine);
    // Stopping a routine from inside itself ends it at its next wait.
    void Stop(RoutineId id);
    void StopAll(const Behaviour& owner);
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;
    // Seconds of real time until a routine is due: 0 when one waits for the next frame or its
    // end, the nearest timed wait otherwise (scaled waits at this time scale; a frozen clock
    // never brings them), infinity when none waits.
    double SecondsUntilDue() const;

    // Resumes next-frame waits and due seconds waits (the routine pass of a frame).
    void RunFramePass();
    // Resumes end-of-frame waits (after the frame was drawn).
    void RunEndOfFramePass();
    // Stops every routine; safe inside a routine (it ends at its next wait).
    void Clear();

  private:
    struct Entry {
        std::uint64_t id = 0;
        Handle<Behaviour> owner;
        Routine::CoroutineHandle frame;
        RoutineWait wait;
        int suspendedFrame = 0;  // frameCount when it last suspended
        double deadline = 0;     // for seconds waits, on the matching clock
        bool running = false;    // inside resume right now
        bool stopped = false;
    };

    void Resume(Entry& e);
    static void StopEntry(Entry& e);
    bool Due(const Entry& e, bool endOfFrame) const;
    void RunPass(bool endOfFrame);
    void Compact();

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    bool inPass_ = false;  // entries stay put while a pass walks them
};

}  // namespace vexlo::platform

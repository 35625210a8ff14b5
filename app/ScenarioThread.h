// Runs a scenario on a thread of its own while the engine stays with the thread that owns it: the
// browser page's main thread, which must return to the browser after every frame and so cannot
// sit in the runner's loop. Each frame and screenshot the runner asks for is handed to the owner,
// which runs it from Serve() (once per display frame), while the runner waits. So the engine is
// touched by one side at a time: by the runner between its requests (placing objects, reading
// preferences, queueing pointer events), by the owner inside them; the stop checks read flags
// that only change inside frames. Depends on ScenarioRunner and the standard library.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "app/ScenarioRunner.h"

namespace vexlo::app {

class ScenarioThread {
  public:
    // Makes and runs the runner on the host it is given; runs on the scenario's thread.
    using Run = std::function<ScenarioRunner::Result(ScenarioRunner::Host)>;

    // host: the owner's own frame, screenshot and stop functions. Starts the thread at once.
    ScenarioThread(ScenarioRunner::Host host, Run run);
    // Stops handing out frames (a waiting request returns without running and the run is cut
    // short as interrupted) and joins the thread.
    ~ScenarioThread();
    ScenarioThread(const ScenarioThread&) = delete;
    ScenarioThread& operator=(const ScenarioThread&) = delete;

    // Owner's thread: runs the request waiting, if there is one; true when one ran.
    bool Serve();
    // Owner's thread: the result once the run has ended, else none.
    std::optional<ScenarioRunner::Result> Result();

  private:
    // Scenario's thread: hands work to the owner and waits until it ran (or the owner left).
    void OnOwner(const std::function<void()>& work);
    bool Closing();

    ScenarioRunner::Host owner_;
    std::mutex mutex_;
    std::condition_variable served_;
    const std::function<void()>* request_ = nullptr;  // the waiting request, if any
    bool closing_ = false;
    std::optional<ScenarioRunner::Result> result_;
    std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace vexlo::app

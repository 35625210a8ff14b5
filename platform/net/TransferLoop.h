// The network thread of the database client: one libcurl multi handle that runs every transfer
// (all streams and writes) on this one thread, a queue of tasks other threads post to it, and
// timers. Nothing on it blocks but the wait for sockets, which Wake and Stop interrupt; there
// are no name lookups on it (Resolver does them elsewhere), so stopping never waits on the
// network. Tasks, timers and transfer callbacks all run on this thread. Depends on libcurl.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

typedef void CURLM;

namespace vexlo::platform::net {

class Transfer;

class TransferLoop {
  public:
    using Clock = std::chrono::steady_clock;
    using TimerId = unsigned long;

    TransferLoop();
    // Stops (if not yet) and joins the thread.
    ~TransferLoop();
    TransferLoop(const TransferLoop&) = delete;
    TransferLoop& operator=(const TransferLoop&) = delete;

    // Any thread: runs task on the loop thread soon, in order; dropped once stopping.
    void Post(std::function<void()> task);
    // Any thread: ends the thread. `last` runs on it first, to end what uses the loop (every
    // Transfer must be gone when it returns). Returns once the thread has ended, at once: the
    // callbacks of a transfer in progress see the stop and end it.
    void Stop(std::function<void()> last = {});
    // Any thread, also inside callbacks.
    bool stopping() const { return stopping_.load(); }

    // The loop thread only.
    TimerId After(std::chrono::milliseconds delay, std::function<void()> fn);
    void CancelTimer(TimerId id);
    void Add(Transfer& transfer);     // Transfer's constructor and redirects
    void Forget(Transfer& transfer);  // Transfer's destructor

  private:
    void Run();
    void RunTasks();
    void RunTimers();
    void FinishDone();
    void ExpireStalled();
    int WaitMs() const;
    void Wake();

    CURLM* multi_ = nullptr;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;  // guards tasks_ and last_
    std::vector<std::function<void()>> tasks_;
    std::function<void()> last_;
    std::set<Transfer*> transfers_;
    std::map<TimerId, std::pair<Clock::time_point, std::function<void()>>> timers_;
    TimerId nextTimer_ = 1;
    std::thread thread_;
};

}  // namespace vexlo::platform::net

// The worker thread of one hint request, paired with the request's record (solve::Worker): it
// is never joined. Release lets the worker go, stopping it first unless it has published; it
// owns its record and ends at the search's next stop check, so the main loop never waits for a
// search. Destruction releases the same way. A copy (a cloned controller) starts without a
// worker. Main thread only. Depends on HintRequest and solve/.
#pragma once

#include <memory>

namespace vexlo::play {

class HintRequest;

class HintWorker {
  public:
    HintWorker() = default;
    HintWorker(const HintWorker&) {}
    HintWorker& operator=(const HintWorker&) { return *this; }
    ~HintWorker() { Release(); }

    // Releases any earlier worker, then runs HintRequest::Run(request) on a new thread; when no
    // thread can be made the request is done at once with its error.
    void Start(std::shared_ptr<HintRequest> request);
    // Lets the worker go: stopped unless its request is done.
    void Release();
    // A worker was started and not released since.
    bool Started() const { return request_ != nullptr; }

  private:
    std::shared_ptr<HintRequest> request_;
};

}  // namespace vexlo::play

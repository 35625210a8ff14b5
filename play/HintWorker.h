// The worker thread of one hint request, paired with the request's record. A worker that has
// published is joined; one still searching is stopped and let go (it owns its record and ends
// at the search's next stop check), so the main loop never waits for a search. Destruction lets
// go the same way. A copy (a cloned controller) starts without a worker. Main thread only.
// Depends on HintRequest and the standard library.
#pragma once

#include <memory>
#include <thread>

namespace vexlo::play {

class HintRequest;

class HintWorker {
  public:
    HintWorker() = default;
    HintWorker(const HintWorker&) {}
    HintWorker& operator=(const HintWorker&) { return *this; }
    ~HintWorker() { Release(); }

    // Releases any earlier worker, then runs HintRequest::Run(request) on a new thread.
    void Start(std::shared_ptr<HintRequest> request);
    // Joins the worker when its request is done; otherwise stops it and lets it go.
    void Release();
    bool joinable() const { return thread_.joinable(); }

  private:
    std::thread thread_;
    std::shared_ptr<HintRequest> request_;
};

}  // namespace vexlo::play

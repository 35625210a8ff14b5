// Starting, joining and letting go of hint workers.
#include "play/HintWorker.h"

#include <utility>

#include "platform/runtime/SliceQueue.h"
#include "play/HintRequest.h"

namespace vexlo::play {

void HintWorker::Start(std::shared_ptr<HintRequest> request) {
    Release();
    request_ = std::move(request);
    if (platform::SliceQueue::Needed()) {
        HintRequest::RunInSlices(request_);  // no threads: between frames
        return;
    }
    thread_ = std::thread(HintRequest::Run, request_);
}

void HintWorker::Release() {
    const bool done = request_ && request_->IsDone();
    if (request_ && !done) request_->stop.request_stop();  // a thread or the slices
    if (thread_.joinable()) {
        if (done) {
            thread_.join();  // it has published and is returning
        } else {
            thread_.detach();
        }
    }
    request_.reset();
}

}  // namespace vexlo::play

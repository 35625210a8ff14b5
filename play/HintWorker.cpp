// Starting, joining and letting go of hint workers.
#include "play/HintWorker.h"

#include <utility>

#include "play/HintRequest.h"

namespace vexlo::play {

void HintWorker::Start(std::shared_ptr<HintRequest> request) {
    Release();
    request_ = std::move(request);
    thread_ = std::thread(HintRequest::Run, request_);
}

void HintWorker::Release() {
    if (thread_.joinable()) {
        if (request_ && request_->IsDone()) {
            thread_.join();  // it has published and is returning
        } else {
            if (request_) request_->stop.request_stop();
            thread_.detach();
        }
    }
    request_.reset();
}

}  // namespace vexlo::play

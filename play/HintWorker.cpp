// Starting and letting go of hint workers.
#include "play/HintWorker.h"

#include <utility>

#include "play/HintRequest.h"
#include "solve/Worker.h"

namespace vexlo::play {

void HintWorker::Start(std::shared_ptr<HintRequest> request) {
    Release();
    request_ = std::move(request);
    solve::Worker::Start(request_, HintRequest::Run);
}

void HintWorker::Release() {
    if (request_ && !request_->IsDone()) request_->stop.request_stop();
    request_.reset();
}

}  // namespace vexlo::play

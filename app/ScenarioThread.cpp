// The scenario's thread and the owner's serving of its frames.
#include "app/ScenarioThread.h"

#include <utility>

namespace vexlo::app {

// Passes work between two threads through one pointer, request_, guarded by mutex_. OnOwner posts
// the work and sleeps on served_; Serve, polled by the owner, runs it, clears the pointer and
// wakes the sleeper. The runner gets a copy of the host whose frame, screenshot and stop functions
// are wrapped, and its result waits in result_ for the owner to poll.
ScenarioThread::ScenarioThread(ScenarioRunner::Host host, Run run) : owner_(std::move(host)) {
    ScenarioRunner::Host handed = owner_;
    handed.runFrame = [this] { OnOwner(owner_.runFrame); };
    handed.saveScreenshot = [this](const std::filesystem::path& file) {
        bool saved = false;
        OnOwner([&] { saved = owner_.saveScreenshot && owner_.saveScreenshot(file); });
        return saved;
    };
    handed.shouldStop = [this] { return Closing() || (owner_.shouldStop && owner_.shouldStop()); };
    handed.interruption = [this]() -> std::optional<std::string> {
        if (Closing()) return "the page closing";
        return owner_.interruption ? owner_.interruption() : std::nullopt;
    };
    thread_ = std::thread([this, handed = std::move(handed), run = std::move(run)] {
        ScenarioRunner::Result result = run(handed);
        std::lock_guard lock(mutex_);
        result_ = std::move(result);
    });
}

ScenarioThread::~ScenarioThread() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    served_.notify_all();
    thread_.join();
}

bool ScenarioThread::Closing() {
    std::lock_guard lock(mutex_);
    return closing_;
}

void ScenarioThread::OnOwner(const std::function<void()>& work) {
    std::unique_lock lock(mutex_);
    if (closing_) return;
    // Only the address is stored: the work lives in the caller's frame, which stays alive because
    // this call blocks.
    request_ = &work;
    served_.wait(lock, [this] { return request_ == nullptr || closing_; });
    request_ = nullptr;
}

bool ScenarioThread::Serve() {
    const std::function<void()>* work = nullptr;
    {
        std::lock_guard lock(mutex_);
        work = request_;
    }
    if (!work) return false;
    // Runs with mutex_ free, so Closing() need not wait out a frame; request_ stays set until the
    // work is done, since clearing it releases OnOwner.
    if (*work) (*work)();
    {
        std::lock_guard lock(mutex_);
        request_ = nullptr;
    }
    served_.notify_all();
    return true;
}

std::optional<ScenarioRunner::Result> ScenarioThread::Result() {
    std::lock_guard lock(mutex_);
    return result_;
}

}  // namespace vexlo::app

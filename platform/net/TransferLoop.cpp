// The network thread: one multi handle, tasks and timers.
#include "platform/net/TransferLoop.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/net/Transfer.h"

namespace vexlo::platform::net {

namespace {

// Runs libcurl's multi interface on one thread. Each pass of Run takes posted tasks, then due
// timers, lets libcurl move data, hands ended transfers their result, ends those out of time, and
// sleeps until the nearest deadline, socket activity or a Wake. Other threads hand in work through
// the locked queue; the timers and the transfer set have no lock, as they belong to the loop
// thread. With nothing due, a sleep still ends after 1000 ms.
constexpr int kMaxWaitMs = 1000;

// libcurl's global setup is process-wide, so the once flag lets several loops be made, even from
// different threads, with a single init.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

TransferLoop::TransferLoop() {
    GlobalInit();
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
}

TransferLoop::~TransferLoop() {
    // The thread must be joined first, since Run uses the multi handle until it ends.
    Stop();
    curl_multi_cleanup(multi_);
}

void TransferLoop::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        // Read under the lock that Stop sets it under, so no task slips in after Run has cleared
        // the queue.
        if (stopping_) return;
        tasks_.push_back(std::move(task));
    }
    Wake();
}

void TransferLoop::Stop(std::function<void()> last) {
    // A second Stop, such as the destructor's after an explicit one, returns here, and its last is
    // not run.
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        last_ = std::move(last);
        stopping_ = true;
    }
    Wake();
    thread_.join();
}

void TransferLoop::Wake() {
    curl_multi_wakeup(multi_);
}

TransferLoop::TimerId TransferLoop::After(std::chrono::milliseconds delay,
                                          std::function<void()> fn) {
    const TimerId id = nextTimer_++;
    timers_.emplace(id, std::make_pair(Clock::now() + delay, std::move(fn)));
    return id;
}

void TransferLoop::CancelTimer(TimerId id) {
    timers_.erase(id);
}

void TransferLoop::Add(Transfer& transfer) {
    transfers_.insert(&transfer);
    curl_multi_add_handle(multi_, transfer.handle());
}

void TransferLoop::Forget(Transfer& transfer) {
    // Does nothing when the loop has already taken the transfer out, so its handle is not removed
    // twice.
    if (transfers_.erase(&transfer)) curl_multi_remove_handle(multi_, transfer.handle());
}

void TransferLoop::Run() {
    while (!stopping_) {
        RunTasks();
        RunTimers();
        int running = 0;
        curl_multi_perform(multi_, &running);
        if (stopping_) break;  // what ended now ended for the stop: nobody is told
        FinishDone();
        ExpireStalled();
        if (stopping_) break;
        // A Wake that came before this call still makes it return at once, so a task posted since
        // RunTasks does not wait.
        curl_multi_poll(multi_, nullptr, 0, WaitMs(), nullptr);
    }
    std::function<void()> last;
    {
        std::lock_guard lock(mutex_);
        last = std::move(last_);
        tasks_.clear();
    }
    timers_.clear();
    if (last) last();
    // Whatever the owner left behind leaves the multi handle before it is cleaned up.
    for (Transfer* t : transfers_) curl_multi_remove_handle(multi_, t->handle());
    transfers_.clear();
}

void TransferLoop::RunTasks() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(mutex_);
        tasks.swap(tasks_);
    }
    for (auto& task : tasks) {
        if (stopping_) return;
        task();
    }
}

void TransferLoop::RunTimers() {
    const Clock::time_point now = Clock::now();
    // Due timers leave the map before any of them runs, because a callback may call After or
    // CancelTimer and change the map under the iterator.
    std::vector<std::function<void()>> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->second.first <= now) {
            due.push_back(std::move(it->second.second));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& fn : due) fn();
}

void TransferLoop::FinishDone() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* handle = message->easy_handle;
        // Copied now, because removing the handle below invalidates the message.
        const CURLcode code = message->data.result;
        char* owner = nullptr;
        curl_easy_getinfo(handle, CURLINFO_PRIVATE, &owner);
        auto* transfer = reinterpret_cast<Transfer*>(owner);
        curl_multi_remove_handle(multi_, handle);
        // Out of the set before Finish, which may destroy the transfer or add it again.
        if (!transfer || !transfers_.erase(transfer)) continue;
        transfer->Finish(code);  // may destroy it, or put it on the loop again
    }
}

void TransferLoop::ExpireStalled() {
    const Clock::time_point now = Clock::now();
    std::vector<std::pair<Transfer*, std::string>> expired;
    for (Transfer* t : transfers_) {
        if (auto why = t->Expired(now)) expired.emplace_back(t, std::move(*why));
    }
    for (auto& [t, why] : expired) {
        if (!transfers_.erase(t)) continue;  // an earlier one's owner ended it
        curl_multi_remove_handle(multi_, t->handle());
        t->Finish(CURLE_OK, std::move(why));
    }
}

int TransferLoop::WaitMs() const {
    long curlMs = -1;
    curl_multi_timeout(multi_, &curlMs);
    Clock::time_point next = Clock::now() + std::chrono::milliseconds(kMaxWaitMs);
    for (const auto& [id, timer] : timers_) next = std::min(next, timer.first);
    for (const Transfer* t : transfers_) {
        if (!t->paused()) next = std::min(next, t->Deadline());
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
    // The cast cuts fractions off, so one is added to avoid waking just before the deadline: 2.4
    // ms left gives 2, then a wait of 3. A deadline 5 ms past gives -4, clamped to 0.
    long wait = std::clamp<long>(static_cast<long>(ms) + 1, 0, kMaxWaitMs);
    if (curlMs >= 0) wait = std::min(wait, curlMs);
    return static_cast<int>(wait);
}

}  // namespace vexlo::platform::net

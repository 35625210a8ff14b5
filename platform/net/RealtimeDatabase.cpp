// Subscriptions, the main-thread queue and the writer thread.
#include "platform/net/RealtimeDatabase.h"

#include <httplib.h>

#include <algorithm>

#include "platform/net/HttpClientFactory.h"
#include "platform/os/Log.h"

namespace vexlo::platform::net {

RealtimeDatabase::RealtimeDatabase(Endpoint endpoint, DatabaseOptions options)
    : endpoint_(std::move(endpoint)), options_(std::move(options)) {}

RealtimeDatabase::~RealtimeDatabase() {
    {
        std::lock_guard lock(writeMutex_);
        writerStopping_ = true;
    }
    writeWake_.notify_all();
    if (writer_.joinable()) writer_.join();
    for (auto& [id, s] : subscriptions_) s.stream->RequestStop();
    for (auto& r : retired_) r->RequestStop();
    subscriptions_.clear();  // each stream joins its thread
    retired_.clear();
}

RealtimeDatabase::SubscriptionId RealtimeDatabase::Subscribe(const std::string& child,
                                                             Listener listener) {
    if (!Endpoint::IsValidChildPath(child)) {
        Log::Error("Database: \"" + child + "\" is not a usable child name; not followed");
        return 0;
    }
    const SubscriptionId id = nextId_++;
    auto deliver = [this, id](DatabaseEvent event) { queue_.Push(Delivery{id, std::move(event)}); };
    subscriptions_[id] =
        Subscription{std::move(listener),
                     std::make_unique<DatabaseStream>(endpoint_, child, options_, deliver)};
    return id;
}

void RealtimeDatabase::Unsubscribe(SubscriptionId id) {
    auto it = subscriptions_.find(id);
    if (it == subscriptions_.end()) return;
    it->second.stream->RequestStop();
    retired_.push_back(std::move(it->second.stream));
    subscriptions_.erase(it);
}

void RealtimeDatabase::DispatchPending() {
    if (const std::size_t dropped = queue_.TakeDroppedCount()) {
        Log::Warning("Database: " + std::to_string(dropped) +
                     " updates were dropped because the game fell behind");
    }
    for (Delivery& d : queue_.Drain()) {
        auto it = subscriptions_.find(d.id);
        if (it == subscriptions_.end()) continue;  // unsubscribed meanwhile
        // A copy: the listener may unsubscribe itself.
        const Listener listener = it->second.listener;
        if (listener) listener(d.event);
    }
    ReapFinished();
}

void RealtimeDatabase::ReapFinished() {
    std::erase_if(retired_, [](const std::unique_ptr<DatabaseStream>& s) { return s->Finished(); });
}

void RealtimeDatabase::SetValueAsync(const std::string& child, nlohmann::json value) {
    if (!Endpoint::IsValidChildPath(child)) {
        Log::Error("Database: \"" + child + "\" is not a usable child name; not written");
        return;
    }
    {
        std::lock_guard lock(writeMutex_);
        writes_.push_back(Write{child, value.dump()});
        if (!writer_.joinable()) writer_ = std::thread([this] { RunWriter(); });
    }
    writeWake_.notify_all();
}

std::size_t RealtimeDatabase::PendingWrites() const {
    std::lock_guard lock(writeMutex_);
    return writes_.size() + (writing_ ? 1 : 0);
}

void RealtimeDatabase::RunWriter() {
    DatabaseOptions writeOptions = options_;
    writeOptions.readTimeout = options_.connectTimeout;  // an answer, not a stream: do not linger
    std::unique_ptr<httplib::Client> client = HttpClientFactory::Make(endpoint_, writeOptions);
    std::unique_lock lock(writeMutex_);
    for (;;) {
        writeWake_.wait(lock, [&] { return writerStopping_ || !writes_.empty(); });
        if (writerStopping_) return;
        const Write w = std::move(writes_.front());
        writes_.pop_front();
        writing_ = true;
        lock.unlock();
        const std::string where = endpoint_.Describe(w.child);
        if (!client) {
            Log::Warning("Database: cannot write " + where + ": no secure connection");
        } else if (httplib::Result result =
                       client->Put(endpoint_.RequestPathFor(w.child), w.body, "application/json");
                   !result) {
            Log::Warning("Database: cannot write " + where + ": " +
                         HttpClientFactory::Describe(static_cast<int>(result.error())));
        } else if (result->status != 200) {
            Log::Warning("Database: writing " + where + " answered HTTP " +
                         std::to_string(result->status));
        }
        lock.lock();
        writing_ = false;
    }
}

}  // namespace vexlo::platform::net

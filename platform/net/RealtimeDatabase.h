// Client of a realtime database over REST and server-sent events: each subscription follows one
// child of the database root on a background thread (DatabaseStream); writes are PUTs on one
// writer thread. Nothing reaches the game from those threads except through a bounded queue
// that the main thread drains once a frame (DispatchPending), so listeners, like every game
// callback, run on the main thread and the game never waits on the network. Depends on
// DatabaseStream, MainThreadQueue, cpp-httplib, Log.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/Database.h"
#include "platform/net/DatabaseOptions.h"
#include "platform/net/DatabaseStream.h"
#include "platform/net/Endpoint.h"
#include "platform/net/MainThreadQueue.h"

namespace vexlo::platform::net {

class RealtimeDatabase final : public Database {
  public:
    explicit RealtimeDatabase(Endpoint endpoint, DatabaseOptions options = {});
    // Stops every stream and the writer and joins their threads.
    ~RealtimeDatabase() override;
    RealtimeDatabase(const RealtimeDatabase&) = delete;
    RealtimeDatabase& operator=(const RealtimeDatabase&) = delete;

    const Endpoint& endpoint() const override { return endpoint_; }

    // Main thread. Follows `child` (a valid child path) and calls listener with its value once
    // it is known and after every change; 0 (and a log line) for an unusable child.
    SubscriptionId Subscribe(const std::string& child, Listener listener) override;
    // Main thread. No further calls reach the listener; its thread ends in the background.
    void Unsubscribe(SubscriptionId id) override;
    // Writes value under child; the result is only logged.
    void SetValueAsync(const std::string& child, nlohmann::json value) override;

    // Main thread, once a frame: hands queued values and errors to their listeners.
    void DispatchPending() override;
    // Blocks until something waits for DispatchPending or `bound` passes (tests and tools).
    bool WaitForPending(std::chrono::milliseconds bound) { return queue_.WaitForItems(bound); }
    // Writes not yet sent or answered.
    std::size_t PendingWrites() const;

  private:
    struct Delivery {
        SubscriptionId id = 0;
        DatabaseEvent event;
    };
    struct Subscription {
        Listener listener;
        std::unique_ptr<DatabaseStream> stream;
    };
    struct Write {
        std::string child;
        std::string body;
    };

    void RunWriter();
    void ReapFinished();

    const Endpoint endpoint_;
    const DatabaseOptions options_;
    MainThreadQueue<Delivery> queue_;
    std::map<SubscriptionId, Subscription> subscriptions_;
    std::vector<std::unique_ptr<DatabaseStream>> retired_;  // asked to stop, not yet ended
    SubscriptionId nextId_ = 1;

    mutable std::mutex writeMutex_;
    std::condition_variable writeWake_;
    std::deque<Write> writes_;
    bool writing_ = false;
    bool writerStopping_ = false;
    std::thread writer_;
};

}  // namespace vexlo::platform::net

// Client of a realtime database over REST and server-sent events, on libcurl: every
// subscription's stream and every write runs on one network thread (TransferLoop), which
// reaches the game only through a queue bounded in bytes that the main thread drains once a
// frame (DispatchPending). There each change is applied in place to the subscription's copy of
// its value (bounded in bytes too) and handed to the listener as the change, so listeners, like
// every game callback, run on the main thread, and the game never waits on the network: not
// for a lookup, a connection or a reply, and not when it quits. Depends on DatabaseClient,
// TransferLoop, MainThreadQueue, DatabaseTree, WarningFold, Log.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/DatabaseContext.h"
#include "platform/net/DatabaseOptions.h"
#include "platform/net/DatabaseTree.h"
#include "platform/net/Endpoint.h"
#include "platform/net/MainThreadQueue.h"
#include "platform/net/TransferLoop.h"
#include "platform/net/WarningFold.h"

namespace vexlo::platform::net {

class DatabaseClient;

class RealtimeDatabase {
  public:
    using Listener = std::function<void(const DatabaseEvent&)>;
    using SubscriptionId = int;

    using Follow = DatabaseFollow;

    explicit RealtimeDatabase(Endpoint endpoint, DatabaseOptions options = {});
    // Ends every stream and write and the network thread at once.
    ~RealtimeDatabase();
    RealtimeDatabase(const RealtimeDatabase&) = delete;
    RealtimeDatabase& operator=(const RealtimeDatabase&) = delete;

    const Endpoint& endpoint() const { return endpoint_; }

    // Main thread. Follows `location` ("" the root, else a valid child path); the listener hears
    // the value once it is known (even when absent), then every change and every error. 0 (and a
    // log line) for an unusable location.
    SubscriptionId Subscribe(const std::string& location, Listener listener, Follow follow = {});
    // Main thread. No further calls reach the listener; the stream ends on the network thread.
    void Unsubscribe(SubscriptionId id);
    // Writes value under child; the result is only logged.
    void SetValueAsync(const std::string& child, const nlohmann::json& value);

    // Main thread, once a frame: hands queued changes and errors to their listeners.
    void DispatchPending();
    // Blocks until something waits for DispatchPending or `bound` passes (tests and tools).
    bool WaitForPending(std::chrono::milliseconds bound) { return queue_.WaitForItems(bound); }
    // What waits for DispatchPending, in the bytes its bound counts.
    std::size_t QueuedBytes() const { return queue_.Bytes(); }

  private:
    struct Subscription {
        std::string location;
        Listener listener;
        bool keepValue = true;
        DatabaseTree value;
        bool heard = false;  // the first value went to the listener
        WarningFold fold;
    };

    void Apply(SubscriptionId id, DatabaseChange change);

    const Endpoint endpoint_;
    const DatabaseOptions options_;
    MainThreadQueue<DatabaseDelivery> queue_;
    std::atomic<bool> paused_{false};
    std::map<SubscriptionId, Subscription> subscriptions_;
    SubscriptionId nextId_ = 1;
    TransferLoop loop_;
    std::unique_ptr<DatabaseClient> client_;  // the network thread's side
};

}  // namespace vexlo::platform::net

// Subscriptions, the main-thread queue and the network thread.
#include "platform/net/RealtimeDatabase.h"

#include "platform/net/DatabaseClient.h"
#include "platform/os/Log.h"
#include "platform/os/LogText.h"

namespace vexlo::platform::net {

// Joins the main thread's subscriptions to a client that works on the network thread. Calls go out
// as tasks posted to the loop; deliveries come back through the byte-bounded queue, and
// DispatchPending applies them and calls the listeners. Only the main thread touches
// subscriptions_, so posted tasks carry copies and the client pointer instead. When the queue is
// full a stream pauses, and the next DispatchPending resumes it.
RealtimeDatabase::RealtimeDatabase(Endpoint endpoint, DatabaseOptions options)
    : endpoint_(std::move(endpoint)), options_(std::move(options)), queue_(options_.maxQueueBytes) {
    client_ = std::make_unique<DatabaseClient>(
        loop_, endpoint_, options_,
        [this](DatabaseDelivery d) {
            const std::size_t bytes = d.change.bytes + (d.error ? d.error->size() : 0);
            queue_.Push(std::move(d), bytes);
        },
        [this] {
            // Said before asking again, so that a drain in between either sees it (and wakes
            // the stream) or empties the queue first (and the stream reads on).
            if (!queue_.Full()) return false;
            paused_ = true;
            return queue_.Full();
        });
}

RealtimeDatabase::~RealtimeDatabase() {
    // Posted tasks hold the client as a bare pointer, so it is given up through the loop's Stop
    // and not left to member destruction.
    loop_.Stop([this] { client_.reset(); });
}

RealtimeDatabase::SubscriptionId RealtimeDatabase::Subscribe(const std::string& location,
                                                             Listener listener, Follow follow) {
    if (!location.empty() && !Endpoint::IsValidChildPath(location)) {
        Log::Error("Database: \"" + LogText::Escape(location, 64) +
                   "\" is not a usable location; not followed");
        return 0;
    }
    // Ids count up from 1 and are not handed out again, so 0 can mean refusal and a late delivery
    // for an ended subscription cannot reach a newer one.
    const SubscriptionId id = nextId_++;
    Subscription& s = subscriptions_[id];
    s.location = location;
    s.listener = std::move(listener);
    s.keepValue = follow.keepValue;
    s.value = DatabaseTree(options_.maxValueBytes);
    DatabaseClient* client = client_.get();
    loop_.Post([client, id, location, children = std::move(follow.children)]() mutable {
        client->Follow(id, location, std::move(children));
    });
    return id;
}

void RealtimeDatabase::Unsubscribe(SubscriptionId id) {
    // Erasing here silences the listener at once, even for deliveries already queued. An unknown
    // or repeated id posts nothing.
    if (!subscriptions_.erase(id)) return;
    DatabaseClient* client = client_.get();
    loop_.Post([client, id] { client->Unfollow(id); });
}

void RealtimeDatabase::SetValueAsync(const std::string& child, const nlohmann::json& value) {
    if (!Endpoint::IsValidChildPath(child)) {
        Log::Error("Database: \"" + LogText::Escape(child, 64) +
                   "\" is not a usable child name; not written");
        return;
    }
    DatabaseClient* client = client_.get();
    // The value is turned to text on the caller's thread, so the network thread never shares the
    // json.
    loop_.Post(
        [client, child, body = value.dump()]() mutable { client->Write(child, std::move(body)); });
}

void RealtimeDatabase::DispatchPending() {
    std::vector<DatabaseDelivery> items = queue_.Drain();
    // The queue is emptied before the flag is read, so a resumed stream finds room. A flag left
    // set by a stream that read on after all costs one extra Resume.
    if (paused_.exchange(false)) {
        DatabaseClient* client = client_.get();
        loop_.Post([client] { client->Resume(); });
    }
    for (DatabaseDelivery& d : items) {
        // Looked up afresh for each item, because an earlier listener in this same batch may have
        // ended the subscription.
        auto it = subscriptions_.find(d.subscription);
        if (it == subscriptions_.end()) continue;  // unsubscribed meanwhile
        if (d.error) {
            const Listener listener = it->second.listener;  // it may unsubscribe itself
            if (listener) listener(DatabaseEvent{d.error, nullptr, "/", nullptr});
            continue;
        }
        Apply(d.subscription, std::move(d.change));
    }
}

void RealtimeDatabase::Apply(SubscriptionId id, DatabaseChange change) {
    Subscription& s = subscriptions_.at(id);
    DatabaseTree::Prune(change.data);
    DatabaseEvent event{std::nullopt, std::move(change.data), std::move(change.path), nullptr};
    if (s.keepValue) {
        // Example: a null at "/" leaves an empty copy unchanged, yet the first one is told to the
        // listener; a second null finds heard set and is dropped.
        const bool first = !s.heard && event.path == "/";
        switch (s.value.Put(event.path, event.data)) {
            case DatabaseTree::Result::Changed:
                break;
            case DatabaseTree::Result::Unchanged:
                if (first) break;  // the first reading is heard even when absent
                return;
            case DatabaseTree::Result::TooLarge:
                s.fold.Warn("too large",
                            "Database: refused a change of " +
                                (s.location.empty() ? "the root" : "\"" + s.location + "\"") +
                                " at " + LogText::Escape(event.path, 80) + " from " +
                                endpoint_.Origin() + ": the value would pass " +
                                std::to_string(options_.maxValueBytes) +
                                " bytes; the value is kept");
                return;
            case DatabaseTree::Result::BadPath:
                return;  // the reader let no such path through
        }
        // Points into the subscription's own copy, so a listener must not keep it past the call.
        event.value = &s.value.value();
    }
    // Set before the call, since a listener that unsubscribes itself destroys s.
    s.heard = true;
    const Listener listener = s.listener;  // it may unsubscribe itself
    if (listener) listener(event);
}

}  // namespace vexlo::platform::net

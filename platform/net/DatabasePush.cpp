// Push messages from a database location.
#include "platform/net/DatabasePush.h"

#include <random>

#include "platform/os/Log.h"
#include "platform/os/LogText.h"

namespace vexlo::platform::net {

namespace {

// Turns changes of one database location into push messages. The first listener of either kind
// starts the subscription, and from then on OnChange does the work: it makes the token at the
// first event that is not an error, then compares child names with seen_ to tell new messages from
// known ones. Deliver reads a new child as a message and hands it to the listeners, or logs why it
// was refused.
std::string NewToken() {
    std::random_device device;
    std::uniform_int_distribution<int> hex(0, 15);
    std::string token;
    for (int i = 0; i < 40; ++i) token.push_back("0123456789abcdef"[hex(device)]);
    return token;
}

std::string AsText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

DatabasePush::DatabasePush(RealtimeDatabase& database, std::string path)
    : database_(database), path_(std::move(path)) {}

DatabasePush::~DatabasePush() {
    // The subscription's callback holds this, so it must end before the object does.
    if (subscription_) database_.Unsubscribe(subscription_);
}

PushMessaging::ListenerId DatabasePush::OnTokenReceived(TokenListener listener) {
    // Both kinds of listener draw from one counter, so an id is in one map at most and Remove can
    // try both.
    const ListenerId id = nextId_++;
    tokenListeners_[id] = std::move(listener);
    Follow();
    return id;
}

PushMessaging::ListenerId DatabasePush::OnMessageReceived(MessageListener listener) {
    const ListenerId id = nextId_++;
    messageListeners_[id] = std::move(listener);
    Follow();
    return id;
}

void DatabasePush::Remove(ListenerId id) {
    tokenListeners_.erase(id);
    messageListeners_.erase(id);
}

void DatabasePush::Follow() {
    // Subscribe gives 0 for an unusable location, so the next listener added tries again.
    if (subscription_) return;
    subscription_ = database_.Subscribe(
        path_, [this](const DatabaseEvent& e) { OnChange(e); },
        RealtimeDatabase::Follow{.children = {}, .keepValue = false});
}

std::optional<PushMessage> DatabasePush::ReadMessage(const nlohmann::json& child,
                                                     std::string& why) {
    if (!child.is_object()) {
        why = "it is not an object";
        return std::nullopt;
    }
    PushMessage message;
    if (auto from = child.find("from"); from != child.end()) {
        if (!from->is_string()) {
            why = "its \"from\" is not text";
            return std::nullopt;
        }
        message.from = from->get<std::string>();
    }
    if (auto data = child.find("data"); data != child.end() && !data->is_null()) {
        if (!data->is_object()) {
            why = "its \"data\" is not an object";
            return std::nullopt;
        }
        // Values that are not text are kept as their JSON: 5 becomes "5" and true becomes "true".
        for (const auto& [key, value] : data->items())
            message.data.emplace_back(key, AsText(value));
    }
    return message;
}

void DatabasePush::OnChange(const DatabaseEvent& event) {
    if (event.error) {
        Log::Warning("Push: the message service reported: " + LogText::Escape(*event.error, 200));
        return;
    }
    if (!reached_) {
        reached_ = true;
        token_ = NewToken();
        // Copies: a listener may remove itself.
        const auto listeners = tokenListeners_;
        for (const auto& [id, listener] : listeners) listener(token_);
    }
    if (event.path == "/") {  // a whole reading: what was sent meanwhile is in it
        const bool first = !read_;
        read_ = true;
        // The names are replaced, not merged, so children deleted while the line was down are
        // forgotten. If a and b were known and a reconnect reads b and c, only c is delivered.
        const std::set<std::string> before = std::move(seen_);
        seen_.clear();
        seenOrder_.clear();
        if (!event.data.is_object()) return;
        for (const auto& [key, child] : event.data.items()) {
            Remember(key);
            if (!first && !before.count(key)) Deliver(key, child);
        }
        return;
    }
    // The search starts after the leading slash: "/k1" has no other and names a child, while
    // "/k1/data" lies inside one.
    const std::size_t slash = event.path.find('/', 1);
    if (slash != std::string::npos) return;  // a change inside a message: not a new one
    const std::string key = event.path.substr(1);
    if (event.data.is_null()) {
        // A deleted child is forgotten, so one added later under the same name counts as a new
        // message.
        seen_.erase(key);
    } else if (!seen_.count(key)) {
        Remember(key);
        Deliver(key, event.data);
    }
}

void DatabasePush::Remember(const std::string& key) {
    // A known name is not queued twice.
    if (!seen_.insert(key).second) return;
    seenOrder_.push_back(key);
    while (seenOrder_.size() > kMaxSeen) {
        seen_.erase(seenOrder_.front());
        seenOrder_.pop_front();
    }
}

void DatabasePush::Deliver(const std::string& key, const nlohmann::json& child) {
    std::string why;
    auto message = ReadMessage(child, why);
    if (!message) {
        Log::Warning("Push: refused message \"" + LogText::Escape(key, 64) + "\": " + why);
        return;
    }
    // A copy, so listeners may be added or removed during the calls; that takes effect with the
    // next message.
    const auto listeners = messageListeners_;
    for (const auto& [id, listener] : listeners) listener(*message);
}

}  // namespace vexlo::platform::net

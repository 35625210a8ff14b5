// Push messages read from a location of the realtime database: every child added there after
// the first reading is one message {"from": "...", "data": {"key": "value", ...}}. Children
// present at the first reading were sent before this run and are not repeated; children added
// while the line was down arrive with the reading on reconnect. No copy of the location is
// kept, only the names of the children seen (at most kMaxSeen), so a location that grows with
// every message costs nothing. A change inside a child already seen is not a message. The
// registration token is made here when the location is first reached and handed to listeners
// only (it is not stored). Depends on RealtimeDatabase and Log.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>

#include "platform/net/PushMessaging.h"
#include "platform/net/RealtimeDatabase.h"

namespace vexlo::platform::net {

class DatabasePush final : public PushMessaging {
  public:
    static constexpr const char* kDefaultPath = "messages";
    static constexpr std::size_t kMaxSeen = 4096;

    // path: a valid child path of the database (see Endpoint::IsValidChildPath).
    DatabasePush(RealtimeDatabase& database, std::string path);
    ~DatabasePush() override;
    DatabasePush(const DatabasePush&) = delete;
    DatabasePush& operator=(const DatabasePush&) = delete;

    ListenerId OnTokenReceived(TokenListener listener) override;
    ListenerId OnMessageReceived(MessageListener listener) override;
    void Remove(ListenerId id) override;

    // Reads one child as a message; none (with why) when it is not one.
    static std::optional<PushMessage> ReadMessage(const nlohmann::json& child, std::string& why);

  private:
    void Follow();
    void OnChange(const DatabaseEvent& event);
    void Remember(const std::string& key);
    void Deliver(const std::string& key, const nlohmann::json& child);

    RealtimeDatabase& database_;
    const std::string path_;
    RealtimeDatabase::SubscriptionId subscription_ = 0;
    std::map<ListenerId, TokenListener> tokenListeners_;
    std::map<ListenerId, MessageListener> messageListeners_;
    ListenerId nextId_ = 1;
    bool reached_ = false;
    bool read_ = false;  // the first whole reading is done
    std::string token_;
    std::set<std::string> seen_;
    std::deque<std::string> seenOrder_;  // oldest first, to forget past kMaxSeen
};

}  // namespace vexlo::platform::net

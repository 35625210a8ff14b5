// Push messages read from a location of the realtime database: every child added there after
// the first reading is one message {"from": "...", "data": {"key": "value", ...}}. Children
// present at the first reading were sent before this run and are not repeated; children added
// while the line was down arrive on reconnect. The registration token is made here when the
// location is first reached and handed to listeners only (it is not stored). Depends on
// Database and Log.
#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/net/Database.h"
#include "platform/net/PushMessaging.h"

namespace vexlo::platform::net {

class DatabasePush final : public PushMessaging {
  public:
    static constexpr const char* kDefaultPath = "messages";

    // path: a valid child path of the database (see Endpoint::IsValidChildPath).
    DatabasePush(Database& database, std::string path);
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
    void OnValue(const DatabaseEvent& event);

    Database& database_;
    const std::string path_;
    Database::SubscriptionId subscription_ = 0;
    std::map<ListenerId, TokenListener> tokenListeners_;
    std::map<ListenerId, MessageListener> messageListeners_;
    ListenerId nextId_ = 1;
    bool reached_ = false;
    std::string token_;
    std::set<std::string> seen_;
};

}  // namespace vexlo::platform::net

// The push-message service the game listens to: a registration token once the service is
// reached, then each message with its sender and data entries. Listeners run on the main
// thread. An interface, so the game does not know where messages come from.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vexlo::platform::net {

struct PushMessage {
    std::string from;
    std::vector<std::pair<std::string, std::string>> data;  // in the order received
};

class PushMessaging {
  public:
    using TokenListener = std::function<void(const std::string& token)>;
    using MessageListener = std::function<void(const PushMessage&)>;
    using ListenerId = int;

    virtual ~PushMessaging() = default;
    virtual ListenerId OnTokenReceived(TokenListener listener) = 0;
    virtual ListenerId OnMessageReceived(MessageListener listener) = 0;
    virtual void Remove(ListenerId id) = 0;
};

}  // namespace vexlo::platform::net

// Listens for push messages and writes what arrives to the log, nothing else. A registration
// token is only noted as arrived: it is never logged or stored. Sender, keys and values are
// outside text, so each is escaped and capped at 200 characters, and at most 20 data entries
// are written ("... n more" stands for the rest). Depends on the engine's push service
// (OnlineServices) and Log.
#pragma once

#include "platform/net/PushMessaging.h"
#include "platform/scene/Behaviour.h"

namespace vexlo::services {

class CloudMessagingController final : public platform::Clonable<CloudMessagingController> {
  public:
    static constexpr std::size_t kMaxChars = 200;
    static constexpr std::size_t kMaxEntries = 20;

    // The log lines of one message.
    static void LogMessage(const platform::net::PushMessage& message);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    platform::net::PushMessaging::ListenerId tokenListener_ = 0;
    platform::net::PushMessaging::ListenerId messageListener_ = 0;
};

}  // namespace vexlo::services

// Where the game's components find the online services of their engine: a component on the
// persistent object "OnlineServices" that points at the ads service, the realtime database
// (none when offline), push messages and the leaderboard, and once a frame (its Update, before
// the scenes' components, since persistent objects come first) runs their ticks: queued network
// results and house-ad events reach the game there, on the main thread. It owns nothing; the
// program keeps the services alive longer than the engine. Depends on the service interfaces.
#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace vexlo::platform {
class Engine;
}
namespace vexlo::platform::ads {
class AdsService;
}
namespace vexlo::platform::net {
class Database;
class PushMessaging;
}  // namespace vexlo::platform::net

namespace vexlo::platform::online {

class Leaderboard;

class OnlineServices final : public Clonable<OnlineServices> {
  public:
    static constexpr const char* kObjectName = "OnlineServices";

    ads::AdsService* ads = nullptr;
    net::Database* database = nullptr;   // none: offline
    net::PushMessaging* push = nullptr;  // none: offline
    Leaderboard* leaderboard = nullptr;
    std::vector<std::function<void()>> ticks;  // run every frame, in order

    // The engine's services, or nullptr (no services installed, or the engine is closing).
    static OnlineServices* Of(const Engine& engine);
    // Makes the persistent object and its component.
    static OnlineServices& Install(Engine& engine);

  protected:
    void Update() override;
};

}  // namespace vexlo::platform::online

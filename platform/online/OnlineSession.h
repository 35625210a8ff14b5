// The online services of one run, built from the settings: house ads, the realtime-database
// client and push messages when an endpoint is set and usable (else offline, said once in the
// log), and the local leaderboard beside the preferences. It installs the engine's
// OnlineServices registry with their ticks. Keep it alive longer than the engine, since the
// scenes' components hold ads and subscriptions until the engine closes.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/net/DatabaseOptions.h"
#include "platform/online/ServiceSettings.h"

namespace vexlo::platform {
class Engine;
}
namespace vexlo::platform::ads {
class HouseAds;
}
namespace vexlo::platform::net {
class RealtimeDatabase;
class DatabasePush;
}  // namespace vexlo::platform::net

namespace vexlo::platform::online {

class Leaderboard;
class LeaderboardStore;
class LocalLeaderboard;

class OnlineSession {
  public:
    // dataDir: the preference folder (empty: the user data directory).
    OnlineSession(Engine& engine, const ServiceSettings& settings,
                  const std::filesystem::path& dataDir, net::DatabaseOptions options = {});
    ~OnlineSession();
    OnlineSession(const OnlineSession&) = delete;
    OnlineSession& operator=(const OnlineSession&) = delete;

    Leaderboard& leaderboard();
    net::RealtimeDatabase* database() { return database_.get(); }
    bool online() const { return database_ != nullptr; }

  private:
    void OpenDatabase(const ServiceSettings& settings, net::DatabaseOptions options);

    std::unique_ptr<ads::HouseAds> ads_;
    std::unique_ptr<net::RealtimeDatabase> database_;
    std::unique_ptr<net::DatabasePush> push_;
    std::unique_ptr<LeaderboardStore> store_;
    std::unique_ptr<LocalLeaderboard> leaderboard_;
};

}  // namespace vexlo::platform::online

// One run's online services.
#include "platform/online/OnlineSession.h"

#include "platform/ads/HouseAds.h"
#include "platform/net/Database.h"
#include "platform/net/PushMessaging.h"
#include "platform/online/LeaderboardStore.h"
#include "platform/online/LocalLeaderboard.h"
#include "platform/online/OnlineServices.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/runtime/Engine.h"

namespace vexlo::platform::online {

OnlineSession::OnlineSession(Engine& engine, const ServiceSettings& settings,
                             const std::filesystem::path& dataDir, net::DatabaseOptions options)
    : ads_(std::make_unique<ads::HouseAds>(engine)) {
    OpenDatabase(settings, std::move(options));
    const std::filesystem::path folder = PlayerPrefs::FilePathFor(dataDir).parent_path();
    // A second vexlo on the folder plays without saving: the board file is the first one's too.
    store_ = std::make_unique<LeaderboardStore>(folder / LeaderboardStore::kFileName,
                                                !engine.prefs.FolderTakenByAnother());
    // No name given: the leaderboard calls the player "You" in the player's language.
    leaderboard_ = std::make_unique<LocalLeaderboard>(engine, *store_, settings.leaderboardId,
                                                      settings.playerName);

    OnlineServices& services = OnlineServices::Install(engine);
    services.ads = ads_.get();
    services.database = database_.get();
    services.push = push_.get();
    services.leaderboard = leaderboard_.get();
    net::Database* db = database_.get();
    if (db) services.ticks.push_back([db] { db->DispatchPending(); });
    ads::HouseAds* houseAds = ads_.get();
    services.ticks.push_back([houseAds] { houseAds->Tick(); });
    LocalLeaderboard* board = leaderboard_.get();
    services.ticks.push_back([board] { board->Tick(); });
}

OnlineSession::~OnlineSession() = default;

Leaderboard& OnlineSession::leaderboard() {
    return *leaderboard_;
}

}  // namespace vexlo::platform::online

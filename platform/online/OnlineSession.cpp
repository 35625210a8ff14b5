// One run's online services.
#include "platform/online/OnlineSession.h"

#include "platform/ads/HouseAds.h"
#include "platform/net/DatabasePush.h"
#include "platform/net/RealtimeDatabase.h"
#include "platform/online/LeaderboardStore.h"
#include "platform/online/LocalLeaderboard.h"
#include "platform/online/OnlineServices.h"
#include "platform/os/Log.h"
#include "platform/os/LogText.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/runtime/Engine.h"

namespace vexlo::platform::online {

// Builds the services in order of dependence, then publishes them to the engine as raw pointers
// and per-frame ticks. The session owns every service, and the registry and its ticks only borrow
// them. The database and push may be missing; ads and the leaderboard are made in every run.
OnlineSession::OnlineSession(Engine& engine, const ServiceSettings& settings,
                             const std::filesystem::path& dataDir, net::DatabaseOptions options)
    : ads_(std::make_unique<ads::HouseAds>(engine)) {
    // Must run before the registry is filled, since it decides whether database_ and push_ are
    // null there.
    OpenDatabase(settings, std::move(options));
    // Taking the folder from the preferences' own path keeps the board beside them even when
    // dataDir is empty.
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
    net::RealtimeDatabase* db = database_.get();
    // Offline there is no database tick at all, so the lambda needs no null check. Being first in
    // the list, it hands out network results before the ads and leaderboard ticks of the same
    // frame.
    if (db) services.ticks.push_back([db] { db->DispatchPending(); });
    ads::HouseAds* houseAds = ads_.get();
    services.ticks.push_back([houseAds] { houseAds->Tick(); });
    // The ticks capture the service pointers, not the session, and stay valid as long as the
    // session keeps those objects; replacing one later would leave its tick dangling.
    LocalLeaderboard* board = leaderboard_.get();
    services.ticks.push_back([board] { board->Tick(); });
}

// Defined here because the header only forward-declares the services, and unique_ptr needs their
// complete types to delete them.
OnlineSession::~OnlineSession() = default;

Leaderboard& OnlineSession::leaderboard() {
    return *leaderboard_;
}

// Both early returns leave database_ and push_ null together, so no state exists with one but not
// the other.
void OnlineSession::OpenDatabase(const ServiceSettings& settings, net::DatabaseOptions options) {
    if (settings.databaseUrl.empty()) {
        Log::Info(
            "Online services: no database endpoint is set, so the game runs offline on its "
            "built-in settings");
        return;
    }
    std::string why;
    auto endpoint = net::Endpoint::Parse(settings.databaseUrl, why);
    if (!endpoint) {
        // Scheme, host and port only: the rest may hold a password or a token.
        Log::Warning("Online services: the database endpoint " +
                     net::Endpoint::Redacted(settings.databaseUrl) + " is refused (" + why +
                     "), so the game runs offline on its built-in settings");
        return;
    }
    std::string pushPath =
        settings.pushPath.empty() ? net::DatabasePush::kDefaultPath : settings.pushPath;
    if (!net::Endpoint::IsValidChildPath(pushPath)) {
        Log::Warning("Online services: the push path \"" + LogText::Escape(pushPath, 200) +
                     "\" is refused (letters, digits, _ and - between slashes); \"" +
                     net::DatabasePush::kDefaultPath + "\" is used");
        pushPath = net::DatabasePush::kDefaultPath;
    }
    // The options are moved into the client here, on the only path that uses them.
    database_ = std::make_unique<net::RealtimeDatabase>(*endpoint, std::move(options));
    push_ = std::make_unique<net::DatabasePush>(*database_, pushPath);
    Log::Info("Online services: database at " + endpoint->Origin() + ", push messages under \"" +
              pushPath + "\"");
}

}  // namespace vexlo::platform::online

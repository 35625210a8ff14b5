// The online session's database in a browser page: none. The game's client speaks HTTP over
// sockets, which a page does not have, so the web build leaves it out (README) and the game runs
// offline on its built-in settings, as it does where no database is set. House ads and the
// local leaderboard work as everywhere.
#include "platform/net/Database.h"
#include "platform/net/PushMessaging.h"
#include "platform/online/OnlineSession.h"
#include "platform/os/Log.h"

namespace vexlo::platform::online {

void OnlineSession::OpenDatabase(const ServiceSettings& settings, net::DatabaseOptions) {
    const char* why = settings.databaseUrl.empty() ? "no database endpoint is set, and " : "";
    Log::Info(std::string("Online services: ") + why +
              "the web build has no realtime-database client, so the game runs offline on its "
              "built-in settings");
}

}  // namespace vexlo::platform::online

// The online session's database: the realtime database over HTTP and push messages from it.
#include "platform/net/DatabasePush.h"
#include "platform/net/RealtimeDatabase.h"
#include "platform/online/OnlineSession.h"
#include "platform/os/Log.h"
#include "platform/os/LogText.h"

namespace vexlo::platform::online {

// Turns the endpoint setting into a database client with push messages on top of it, or leaves
// both pointers null, which is what online() reads as offline. An empty or refused endpoint
// returns early, while a bad push path only costs the setting, not the connection.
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
    // The test comes after the default is filled in, so an empty setting passes without a warning
    // and only a path that was really given can be refused.
    if (!net::Endpoint::IsValidChildPath(pushPath)) {
        Log::Warning("Online services: the push path \"" + LogText::Escape(pushPath, 200) +
                     "\" is refused (letters, digits, _ and - between slashes); \"" +
                     net::DatabasePush::kDefaultPath + "\" is used");
        pushPath = net::DatabasePush::kDefaultPath;
    }
    // The database comes first because push is built on a reference to it; the member order in the
    // class also destroys push before the database.
    database_ = std::make_unique<net::RealtimeDatabase>(*endpoint, std::move(options));
    push_ = std::make_unique<net::DatabasePush>(*database_, pushPath);
    Log::Info("Online services: database at " + endpoint->Origin() + ", push messages under \"" +
              pushPath + "\"");
}

}  // namespace vexlo::platform::online

// The network-thread side of a RealtimeDatabase: its streams by subscription, its writer and
// its resolver. Created by the database, then touched only from tasks it posts to the loop
// (and destroyed on the loop as it stops). Depends on DatabaseStream, DatabaseWriter.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/DatabaseContext.h"
#include "platform/net/DatabaseStream.h"
#include "platform/net/DatabaseWriter.h"
#include "platform/net/Resolver.h"

namespace vexlo::platform::net {

class DatabaseClient {
  public:
    DatabaseClient(TransferLoop& loop, const Endpoint& endpoint, const DatabaseOptions& options,
                   std::function<void(DatabaseDelivery)> deliver,
                   std::function<bool()> gameIsBehind)
        : resolver_(loop, options.lookup),
          context_{loop, resolver_, endpoint, options, std::move(deliver), std::move(gameIsBehind)},
          writer_(context_) {}

    void Follow(int subscription, std::string location, std::vector<std::string> children) {
        streams_[subscription] = std::make_unique<DatabaseStream>(
            context_, subscription, std::move(location), std::move(children));
    }
    void Unfollow(int subscription) { streams_.erase(subscription); }
    void Write(std::string child, std::string body) {
        writer_.Write(std::move(child), std::move(body));
    }
    // The game has caught up: streams that stopped reading go on.
    void Resume() {
        for (auto& [id, stream] : streams_) stream->Resume();
    }

  private:
    Resolver resolver_;
    DatabaseContext context_;
    DatabaseWriter writer_;
    std::map<int, std::unique_ptr<DatabaseStream>> streams_;
};

}  // namespace vexlo::platform::net

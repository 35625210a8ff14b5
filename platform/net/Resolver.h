// Host-name lookups for the database client, each on a thread of its own: the network thread
// never waits on a resolver, however slow, and stopping abandons a lookup still running (its
// thread ends by itself later and finds nobody to tell). The lookup is a function, so tests
// stand in a slow or lying resolver without any traffic. Depends on TransferLoop.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vexlo::platform::net {

class TransferLoop;

class Resolver {
  public:
    using Lookup = std::function<std::vector<std::string>(const std::string& host)>;
    using Done = std::function<void(std::vector<std::string> addresses)>;
    using LookupId = unsigned long;

    // lookup: empty for the system's resolver.
    Resolver(TransferLoop& loop, Lookup lookup);
    // Abandons every lookup still running; their Done never runs.
    ~Resolver();
    Resolver(const Resolver&) = delete;
    Resolver& operator=(const Resolver&) = delete;

    // The loop thread. done runs there with the addresses (none: the name has none).
    LookupId Start(const std::string& host, Done done);
    void Cancel(LookupId id);

    // getaddrinfo's addresses of host for a stream socket, as text.
    static std::vector<std::string> SystemLookup(const std::string& host);

  private:
    // What a lookup's thread shares with the loop; it outlives the resolver.
    struct Shared {
        std::mutex mutex;
        TransferLoop* loop = nullptr;      // none once the resolver is gone
        std::map<LookupId, Done> waiting;  // the loop thread only
    };

    Lookup lookup_;
    std::shared_ptr<Shared> shared_;
    LookupId nextId_ = 1;
};

}  // namespace vexlo::platform::net

// Name lookups off the network thread.
#include "platform/net/Resolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <thread>

#include "platform/net/TransferLoop.h"

namespace vexlo::platform::net {

// Runs each lookup on a detached thread and brings the answer back to the loop thread as a posted
// task. The shared state is owned jointly by the resolver, the threads and the tasks, so a slow
// lookup can end after the resolver is gone. A Done runs only while its id is still in the waiting
// map.
Resolver::Resolver(TransferLoop& loop, Lookup lookup)
    : lookup_(lookup ? std::move(lookup) : Lookup(&Resolver::SystemLookup)),
      shared_(std::make_shared<Shared>()) {
    shared_->loop = &loop;
}

Resolver::~Resolver() {
    // Waits for a thread that is just posting; later ones find no loop and return, and tasks
    // already posted find no entry.
    std::lock_guard lock(shared_->mutex);
    shared_->loop = nullptr;
    shared_->waiting.clear();
}

Resolver::LookupId Resolver::Start(const std::string& host, Done done) {
    const LookupId id = nextId_++;
    shared_->waiting.emplace(id, std::move(done));
    std::thread([shared = shared_, lookup = lookup_, host, id] {
        std::vector<std::string> addresses;
        try {
            addresses = lookup(host);
        } catch (...) {  // a failed lookup is a name without addresses
        }
        // Held across the Post, so the resolver cannot go away between the check and the use of
        // the loop.
        std::lock_guard lock(shared->mutex);
        if (!shared->loop) return;
        shared->loop->Post([shared, id, addresses = std::move(addresses)]() mutable {
            const auto it = shared->waiting.find(id);
            if (it == shared->waiting.end()) return;  // cancelled meanwhile
            Done then = std::move(it->second);
            // Erased before the call, so that Done may start or cancel lookups freely.
            shared->waiting.erase(it);
            then(std::move(addresses));
        });
    }).detach();
    return id;
}

void Resolver::Cancel(LookupId id) {
    // The thread runs on; its answer finds no entry and is dropped.
    shared_->waiting.erase(id);
}

std::vector<std::string> Resolver::SystemLookup(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type, getaddrinfo would list the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::vector<std::string> out;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return out;
    for (const addrinfo* a = found; a; a = a->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* where = nullptr;
        if (a->ai_family == AF_INET)
            where = &reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr;
        if (a->ai_family == AF_INET6)
            where = &reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr;
        // Keeps the system's order and drops repeats: A, B, A becomes A, B.
        if (where && inet_ntop(a->ai_family, where, text, sizeof text) &&
            std::find(out.begin(), out.end(), text) == out.end()) {
            out.emplace_back(text);
        }
    }
    freeaddrinfo(found);
    return out;
}

}  // namespace vexlo::platform::net

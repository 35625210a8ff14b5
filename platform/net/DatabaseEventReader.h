// Reads the events of a database stream: "put" and "patch" carry {"path": ..., "data": ...} and
// become changes (a patch one change per child it names), "keep-alive" proves the line alive,
// "cancel" and "auth_revoked" end or interrupt the subscription, anything else is ignored.
// With a list of children, only changes at or below those children of the location are kept
// (the rest of the location is never stored). Malformed, oversized or too deep events are
// refused with the reason; server text in a reason is escaped. Pure: no I/O, no threads.
// Depends on SseParser's event, DatabaseTree's paths, BoundedJson.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/net/SseParser.h"

namespace vexlo::platform::net {

struct DatabaseChange {
    std::string path;  // "/" or "/a/b", below the followed location
    nlohmann::json data;
    std::size_t bytes = 0;  // what it weighs against the queue's bound
};

class DatabaseEventReader {
  public:
    enum class Kind { Changes, KeepAlive, Cancel, AuthRevoked, Refused, Ignored };
    struct Outcome {
        Kind kind = Kind::Ignored;
        std::vector<DatabaseChange> changes;  // Changes: in order (may be empty once filtered)
        std::string why;                      // Refused: why, for the log
    };

    // children: the only children of the location to keep; empty keeps everything.
    DatabaseEventReader(std::vector<std::string> children, std::size_t maxEventBytes);

    Outcome Read(const SseEvent& event) const;

  private:
    Outcome Change(const SseEvent& event) const;
    // Adds the change unless the filter drops it; false when the path is unusable.
    bool Keep(std::string path, nlohmann::json data, Outcome& out) const;

    std::set<std::string> children_;
    std::size_t maxEventBytes_;
};

}  // namespace vexlo::platform::net

// Follows one database location on the network thread: a streaming GET with Accept:
// text/event-stream whose "put" and "patch" events become changes for the game's queue (only
// of the named children, when there are some). "keep-alive" only proves the line alive;
// "cancel" ends the subscription with an error; "auth_revoked" reports an error and connects
// again. A dropped, refused, redirected or stalled stream is tried again after the backoff with
// jitter (a keep-alive does not count as recovery), or after the Retry-After of a 429 or 503
// answer when that is longer (up to DatabaseOptions::maxRetryAfter), its warning folded while
// it repeats;
// malformed or oversized events are refused and change nothing. When the game falls behind,
// the stream stops reading (the server waits) until it catches up. Logs name the location and
// the endpoint's scheme, host and port only. Depends on DatabaseContext, Transfer, SseParser,
// DatabaseEventReader, WarningFold, Log.
#pragma once

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/net/DatabaseContext.h"
#include "platform/net/SseParser.h"
#include "platform/net/Transfer.h"
#include "platform/net/WarningFold.h"

namespace vexlo::platform::net {

class DatabaseStream {
  public:
    // location: "" (the root) or a valid child path; children: the only ones kept (or all).
    DatabaseStream(DatabaseContext& context, int subscription, std::string location,
                   std::vector<std::string> children);
    // Ends the transfer, the lookup or the wait at once.
    ~DatabaseStream();
    DatabaseStream(const DatabaseStream&) = delete;
    DatabaseStream& operator=(const DatabaseStream&) = delete;

    // Reads on if it had stopped because the game was behind.
    void Resume();

  private:
    void Connect();
    void Open(std::vector<std::string> addresses);
    bool OnReply(const Transfer::Reply& reply);
    Transfer::Verdict OnBody(std::string_view bytes);
    void OnEvent(const SseEvent& event);
    void OnDone(const Transfer::Outcome& outcome);
    // Hands an error to the listener, once until the stream is followed again.
    void Report(const std::string& error);
    void Retry(const std::string& why);
    std::string Where() const;

    DatabaseContext& context_;
    const int subscription_;
    const std::string location_;
    DatabaseEventReader reader_;
    SseParser parser_;
    WarningFold fold_;
    std::minstd_rand jitter_;
    std::unique_ptr<Transfer> transfer_;
    Resolver::LookupId lookup_ = 0;
    TransferLoop::TimerId timer_ = 0;
    int failures_ = 0;
    std::chrono::steady_clock::time_point openedAt_;
    bool opened_ = false;     // this try's reply was an event stream
    bool cancelled_ = false;  // the server ended the subscription
    bool revoked_ = false;
    std::string refusal_;                      // why the reply was not followed
    std::chrono::milliseconds serverWait_{0};  // what a 429 or 503 asked, bounded
    std::string reported_;                     // the last error the listener heard
};

}  // namespace vexlo::platform::net

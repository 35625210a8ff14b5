// Follows one database location on its own thread: GET the value, then a streaming GET with
// Accept: text/event-stream, applying "put" and "patch" events to a local copy and handing each
// changed value to `deliver` (any thread may be the caller's queue; nothing here touches the
// game). "keep-alive" only proves the line alive; "cancel" ends the subscription with an error;
// "auth_revoked" reports an error and reconnects. A dropped, refused or stalled stream is
// logged and tried again after the backoff; malformed or oversized events are logged and
// change nothing. Depends on cpp-httplib (through HttpClientFactory), Log.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/net/DatabaseOptions.h"
#include "platform/net/DatabaseTree.h"
#include "platform/net/Endpoint.h"
#include "platform/net/SseParser.h"

namespace httplib {
class Client;
}

namespace vexlo::platform::net {

class DatabaseStream {
  public:
    using Deliver = std::function<void(DatabaseEvent)>;

    DatabaseStream(Endpoint endpoint, std::string child, DatabaseOptions options, Deliver deliver);
    // Stops the connection and joins the thread (at most the connect timeout).
    ~DatabaseStream();
    DatabaseStream(const DatabaseStream&) = delete;
    DatabaseStream& operator=(const DatabaseStream&) = delete;

    // Asks the thread to end at its next chance; never blocks.
    void RequestStop();
    // The thread has ended (joining is then immediate).
    bool Finished() const;

  private:
    enum class End { Stopped, Dropped, Cancelled };

    void Run();
    // false when the GET failed (logged).
    bool FetchValue(httplib::Client& client);
    End Follow(httplib::Client& client);
    void OnEvent(const SseEvent& event);
    void ApplyChange(const std::string& name, const std::string& data);
    void DeliverIfChanged();
    void Refuse(const std::string& why);
    bool WaitBeforeRetry(int failures);  // false when asked to stop meanwhile
    bool Stopping() const { return stopping_; }
    std::string Where() const { return endpoint_.Describe(child_); }

    const Endpoint endpoint_;
    const std::string child_;
    const DatabaseOptions options_;
    Deliver deliver_;

    DatabaseTree tree_;
    nlohmann::json delivered_;
    bool deliveredOnce_ = false;
    SseParser parser_;
    bool sawEvent_ = false;
    bool cancelled_ = false;
    bool revoked_ = false;
    std::string failure_;  // why the last try failed, for the retry's log line

    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;  // guards finished_; wake_ waits on it
    std::condition_variable wake_;
    bool finished_ = false;
    std::mutex clientMutex_;             // guards client_
    httplib::Client* client_ = nullptr;  // the one in use, for stopping it from outside
    std::thread thread_;
};

}  // namespace vexlo::platform::net

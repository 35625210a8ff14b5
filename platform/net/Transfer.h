// One HTTP request of the database client on a libcurl easy handle, set up so that nothing a
// server does can pass the limits: https only (plain http only to a loopback literal), no
// proxy, HTTP/1.1, certificate and host-name checks, no content decoding, headers and reply
// bodies bounded in bytes, a connect timeout, a time limit on the reply's headers (and on a
// whole write), and a stall limit (no byte for readTimeout) on streams. A host name connects
// to the addresses its lookup gave, pinned, so libcurl never resolves anything. A redirect is
// followed only to the same scheme, host and port. Every callback checks the stop flag, so a
// transfer ends at once when the client stops. Runs on a TransferLoop; depends on libcurl.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/DatabaseOptions.h"
#include "platform/net/Endpoint.h"

typedef void CURL;
struct curl_slist;

namespace vexlo::platform::net {

class TransferLoop;

class Transfer {
  public:
    using Clock = std::chrono::steady_clock;

    struct Request {
        std::string location;  // "" the root, or a child path: the URL is Endpoint::UrlFor's
        std::string method = "GET";
        std::string body;                    // sent with a PUT
        std::vector<std::string> headers;    // "Accept: text/event-stream"
        std::vector<std::string> addresses;  // for a host name: where to connect
        bool stream = false;                 // a long reply: stall limit instead of a time limit
    };
    struct Reply {
        long status = 0;
        std::string contentType;
        std::optional<std::chrono::milliseconds> retryAfter;  // what Retry-After asks, unbounded
    };
    enum class Verdict { Continue, Pause, Stop };
    struct Outcome {
        bool completed = false;  // the whole reply arrived (whatever its status)
        long status = 0;
        std::string why;  // when not completed: why, in our words, server text escaped
        std::optional<std::chrono::milliseconds> retryAfter;  // as in Reply
    };
    struct Handlers {
        std::function<bool(const Reply&)> onReply;  // headers read; false stops the transfer
        std::function<Verdict(std::string_view)> onBody;
        std::function<void(const Outcome&)> onDone;  // the last call; the owner may then destroy it
    };

    // Starts on the loop at once (the loop thread only).
    Transfer(TransferLoop& loop, const Endpoint& endpoint, const DatabaseOptions& options,
             Request request, Handlers handlers);
    // Leaves the loop; no handler runs after it.
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Reading again after onBody said Pause.
    void Resume();
    bool paused() const { return paused_; }

    // For the loop.
    CURL* handle() const { return curl_; }
    // When the loop must look at it again: the reply's time limit or the stall limit.
    Clock::time_point Deadline() const;
    // Why it has run out of time at `now`; none while it may go on.
    std::optional<std::string> Expired(Clock::time_point now) const;
    // The transfer left the loop with libcurl's `code`, or with `why` when the loop ended it.
    // True when it went on (a redirect on the same origin: it is on the loop again); false
    // when onDone has run.
    bool Finish(int code, std::string why = {});

  private:
    friend struct TransferCallbacks;
    std::size_t Header(std::string_view line);
    std::size_t Body(std::string_view bytes);
    void Configure(const std::string& url);
    void Begin();
    std::string Describe(int code) const;

    TransferLoop& loop_;
    const Endpoint& endpoint_;
    const DatabaseOptions& options_;
    Request request_;
    Handlers handlers_;
    CURL* curl_ = nullptr;
    curl_slist* headerList_ = nullptr;
    curl_slist* resolveList_ = nullptr;
    std::string url_;
    int hops_ = 0;
    Clock::time_point started_;
    Clock::time_point lastByte_;
    std::size_t headerBytes_ = 0;
    std::size_t bodyBytes_ = 0;
    bool headersDone_ = false;
    bool redirect_ = false;
    bool paused_ = false;
    std::string abortWhy_;                                 // set when a callback ended it
    std::string location_;                                 // the reply's Location header
    std::optional<std::chrono::milliseconds> retryAfter_;  // the reply's Retry-After header
};

}  // namespace vexlo::platform::net

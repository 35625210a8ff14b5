// One followed database location on the network thread.
#include "platform/net/DatabaseStream.h"

#include <algorithm>

#include "platform/net/RetryAfter.h"
#include "platform/os/Log.h"

namespace vexlo::platform::net {

namespace {

// Keeps one location followed across broken connections, as a cycle of callbacks: Connect gets
// addresses, Open starts a transfer, its handlers check the reply and feed the parser, and parsed
// events become deliveries. When the transfer ends, OnDone works out the reason from the flags the
// handlers left, and Retry sets a timer that calls Connect again. Only a cancel from the server
// leaves this cycle; the stream then stays idle.
unsigned SeedFor(const DatabaseOptions& options, int subscription) {
    if (options.jitterSeed != 0) return options.jitterSeed + static_cast<unsigned>(subscription);
    return std::random_device{}();
}

}  // namespace

DatabaseStream::DatabaseStream(DatabaseContext& context, int subscription, std::string location,
                               std::vector<std::string> children)
    : context_(context),
      subscription_(subscription),
      location_(std::move(location)),
      reader_(std::move(children), context.options.maxEventBytes),
      parser_(context.options.maxEventBytes, [this](const SseEvent& e) { OnEvent(e); }),
      jitter_(SeedFor(context.options, subscription)) {
    Connect();
}

DatabaseStream::~DatabaseStream() {
    // The timer, the lookup and the transfer all hold callbacks into this object, so each is ended
    // here while the members they use still exist.
    if (timer_) context_.loop.CancelTimer(timer_);
    if (lookup_) context_.resolver.Cancel(lookup_);
    transfer_.reset();
}

void DatabaseStream::Resume() {
    if (transfer_ && transfer_->paused()) transfer_->Resume();
}

std::string DatabaseStream::Where() const {
    const std::string what = location_.empty() ? "the root" : "\"" + location_ + "\"";
    return what + " at " + context_.endpoint.Origin();
}

void DatabaseStream::Connect() {
    timer_ = 0;
    // For a fixed address the callback runs before Addresses returns, and the 0 it then returns
    // leaves lookup_ at 0, as no lookup is pending.
    lookup_ = context_.Addresses([this](std::vector<std::string> addresses) {
        lookup_ = 0;
        Open(std::move(addresses));
    });
}

void DatabaseStream::Open(std::vector<std::string> addresses) {
    if (addresses.empty()) {
        Retry("the name " + context_.endpoint.host + " has no address");
        return;
    }
    // A connection may break in the middle of an event; the next reply must not be read as its
    // continuation.
    parser_.Reset();
    // These flags and the two fields below describe a single connection, and OnDone and Retry
    // would otherwise act on the previous one's.
    opened_ = cancelled_ = revoked_ = false;
    serverWait_ = std::chrono::milliseconds(0);
    refusal_.clear();
    Transfer::Request request;
    request.location = location_;
    request.headers = {"Accept: text/event-stream"};
    request.addresses = std::move(addresses);
    request.stream = true;
    Transfer::Handlers handlers;
    handlers.onReply = [this](const Transfer::Reply& r) { return OnReply(r); };
    handlers.onBody = [this](std::string_view bytes) { return OnBody(bytes); };
    handlers.onDone = [this](const Transfer::Outcome& o) { OnDone(o); };
    transfer_ = std::make_unique<Transfer>(context_.loop, context_.endpoint, context_.options,
                                           std::move(request), std::move(handlers));
}

bool DatabaseStream::OnReply(const Transfer::Reply& reply) {
    if (reply.status != 200) {
        refusal_ = "HTTP " + std::to_string(reply.status);
        if (RetryAfter::Honoured(reply.status) && reply.retryAfter) {
            // With the default bound of 600 s, a server asking for 3600 s gets 600 s.
            serverWait_ = std::min(*reply.retryAfter, context_.options.maxRetryAfter);
        }
        Report("the server answered HTTP " + std::to_string(reply.status));
        return false;
    }
    // Only the start is compared, so parameters such as "; charset=utf-8" may follow.
    if (!reply.contentType.starts_with("text/event-stream")) {
        refusal_ = "the reply is not an event stream";
        return false;
    }
    opened_ = true;
    openedAt_ = std::chrono::steady_clock::now();
    // After a good reply the same error is news again, so Report must not hold it back.
    reported_.clear();
    Log::Info("Database: following " + Where());
    return true;
}

Transfer::Verdict DatabaseStream::OnBody(std::string_view bytes) {
    // Asked before the parser sees the bytes, and once per chunk: events of a chunk already
    // accepted are all delivered, even if the queue fills meanwhile.
    if (context_.gameIsBehind()) {
        Log::Debug("Database: the game is behind; reading " + Where() + " waits for it");
        return Transfer::Verdict::Pause;
    }
    parser_.Feed(bytes);
    return cancelled_ || revoked_ ? Transfer::Verdict::Stop : Transfer::Verdict::Continue;
}

void DatabaseStream::OnEvent(const SseEvent& event) {
    // One chunk may hold more events after the cancel, and the parser still hands them over before
    // OnBody can answer Stop.
    if (cancelled_ || revoked_) return;  // the rest of the stream means nothing now
    DatabaseEventReader::Outcome outcome = reader_.Read(event);
    switch (outcome.kind) {
        case DatabaseEventReader::Kind::Changes:
            for (DatabaseChange& change : outcome.changes) {
                context_.deliver({subscription_, std::nullopt, std::move(change)});
            }
            break;
        case DatabaseEventReader::Kind::Cancel:
            cancelled_ = true;
            break;
        case DatabaseEventReader::Kind::AuthRevoked:
            revoked_ = true;
            break;
        case DatabaseEventReader::Kind::Refused:
            fold_.Warn(outcome.why, "Database: refused data from " + Where() + ": " + outcome.why +
                                        "; the value is kept");
            break;
        case DatabaseEventReader::Kind::KeepAlive:  // proves the line alive, nothing more
        case DatabaseEventReader::Kind::Ignored:
            break;
    }
}

void DatabaseStream::OnDone(const Transfer::Outcome& outcome) {
    // The flags are read before the outcome, because a stop asked for by OnBody ends the transfer
    // too and the outcome would not give the real cause.
    if (cancelled_) {
        fold_.Flush();
        Log::Warning("Database: the server cancelled " + Where());
        context_.deliver({subscription_, "the server cancelled the subscription", {}});
        return;
    }
    std::string why;
    if (revoked_) {
        why = "the server revoked access";
        Report(why);
    } else if (!refusal_.empty()) {
        why = refusal_;
    } else if (!outcome.completed) {
        why = outcome.why;
    } else {
        why = "the server closed it";
    }
    Retry(why);
}

void DatabaseStream::Report(const std::string& error) {
    // A server that answers 503 to ten tries in a row is reported to the listener once; a change
    // to 500 is reported anew.
    if (error == reported_) return;  // the listener heard it already, and nothing changed since
    reported_ = error;
    context_.deliver({subscription_, error, {}});
}

void DatabaseStream::Retry(const std::string& why) {
    const Backoff& backoff = context_.options.backoff;
    const auto up = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - openedAt_);
    if (opened_ && up >= backoff.stableAfter) fold_.Flush();  // it had recovered for a while
    // With the default backoff, a stream that had failed 3 times and drops after 5 s counts 4, for
    // a wait of 2000 to 4000 ms. Had it stayed up 60 s, the count would be 1 and the wait 250 to
    // 500 ms.
    failures_ = opened_ ? backoff.FailuresAfter(failures_, up) : failures_ + 1;
    // Never sooner than the server asked (within bounds), nor than our own backoff.
    const auto delay = std::max(
        backoff.Delay(failures_, std::uniform_real_distribution<double>(0.0, 1.0)(jitter_)),
        serverWait_);
    fold_.Warn(why, "Database: stream of " + Where() + " ended (" + why +
                        "); trying again, each wait longer");
    Log::Debug("Database: next try of " + Where() + " in " + std::to_string(delay.count()) +
               " ms, after " + std::to_string(failures_) + " failed in a row" +
               (serverWait_.count() > 0 ? ", as the server asked" : ""));
    // The next try can fail at the lookup and come back here without Open resetting the flag; left
    // true, the time since the old openedAt_ would count as time connected.
    opened_ = false;
    timer_ = context_.loop.After(delay, [this] { Connect(); });
}

}  // namespace vexlo::platform::net

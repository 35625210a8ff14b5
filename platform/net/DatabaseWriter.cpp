// PUTs of the database client.
#include "platform/net/DatabaseWriter.h"

#include <algorithm>

#include "platform/net/RetryAfter.h"

namespace vexlo::platform::net {

// Sends queued writes through a loop of callbacks: a write starts the loop when it is idle, an
// address lookup leads to a transfer, and its outcome leads to the next write, at once or after a
// timer. The busy flag stays set through lookup, transfer and wait, so writes arriving meanwhile
// just join the queue. The callbacks hold a bare pointer to this object, which is why destruction
// cancels the timer and the lookup and ends the transfer.
DatabaseWriter::~DatabaseWriter() {
    if (timer_) context_.loop.CancelTimer(timer_);
    if (lookup_) context_.resolver.Cancel(lookup_);
    transfer_.reset();
}

void DatabaseWriter::Write(std::string child, std::string body) {
    // A replaced body keeps its place in line: with a and b waiting, a new a still goes before b.
    // The write being sent is in current_, not in the queue, so a newer one for the same child is
    // queued behind it.
    auto same = std::find_if(waiting_.begin(), waiting_.end(),
                             [&](const auto& w) { return w.first == child; });
    if (same != waiting_.end()) {
        same->second = std::move(body);
    } else {
        waiting_.emplace_back(std::move(child), std::move(body));
    }
    if (!busy_) Next();
}

void DatabaseWriter::Next() {
    busy_ = !waiting_.empty();
    if (!busy_) return;
    current_ = std::move(waiting_.front());
    waiting_.pop_front();
    lookup_ = context_.Addresses([this](std::vector<std::string> addresses) {
        // Cleared first, so that the destructor does not cancel a lookup that has already
        // answered.
        lookup_ = 0;
        Send(std::move(addresses));
    });
}

void DatabaseWriter::Send(std::vector<std::string> addresses) {
    const std::string where = "\"" + current_.first + "\" at " + context_.endpoint.Origin();
    // Without an address the write is given up, not queued again, and the next one gets its turn.
    if (addresses.empty()) {
        fold_.Warn("no address", "Database: cannot write " + where + ": the name " +
                                     context_.endpoint.host + " has no address");
        Next();
        return;
    }
    Transfer::Request request;
    request.location = current_.first;
    request.method = "PUT";
    request.body = current_.second;  // kept for a try again after a 429 or 503
    request.headers = {"Content-Type: application/json", "Accept: application/json"};
    request.addresses = std::move(addresses);
    Transfer::Handlers handlers;
    handlers.onDone = [this](const Transfer::Outcome& o) { OnDone(o); };
    transfer_ = std::make_unique<Transfer>(context_.loop, context_.endpoint, context_.options,
                                           std::move(request), std::move(handlers));
}

void DatabaseWriter::OnDone(const Transfer::Outcome& outcome) {
    const std::string where = "\"" + current_.first + "\" at " + context_.endpoint.Origin();
    if (outcome.completed && RetryAfter::Honoured(outcome.status)) {
        Later(outcome, where);
        return;
    }
    // Another kind of outcome breaks the row of 429 and 503 answers. Failed transfers and other
    // statuses are logged and the write is dropped; the retry is for those two answers alone.
    refusals_ = 0;
    if (!outcome.completed) {
        fold_.Warn(outcome.why, "Database: cannot write " + where + ": " + outcome.why);
    } else if (outcome.status != 200) {
        fold_.Warn(
            std::to_string(outcome.status),
            "Database: writing " + where + " answered HTTP " + std::to_string(outcome.status));
    } else {
        fold_.Flush();
    }
    Next();
}

void DatabaseWriter::Later(const Transfer::Outcome& outcome, const std::string& where) {
    ++refusals_;
    const auto asked = outcome.retryAfter
                           ? std::min(*outcome.retryAfter, context_.options.maxRetryAfter)
                           : std::chrono::milliseconds(0);
    // The longer wait wins, and the cap bounds just what the server asked. If it asks 120 s under
    // a cap of 60 s and the backoff gives 2 s, the wait is 60 s.
    const auto wait = std::max(asked, context_.options.backoff.Base(refusals_));
    const std::string status = "HTTP " + std::to_string(outcome.status);
    // A newer write of the child, waiting already, says all this one would.
    const bool newer = std::any_of(waiting_.begin(), waiting_.end(),
                                   [&](const auto& w) { return w.first == current_.first; });
    // Refusals one to three put the write back, and the fourth drops it.
    if (refusals_ <= kMaxTries && !newer) {
        fold_.Warn(status, "Database: writing " + where + " answered " + status +
                               "; trying again in " + std::to_string(wait.count()) + " ms");
        // Back at the front, it can still be replaced by a newer body during the wait, as Write
        // searches the whole queue.
        waiting_.push_front(std::move(current_));
    } else {
        fold_.Warn(status, "Database: writing " + where + " answered " + status + "; dropped");
        refusals_ = 0;  // the next write has tries of its own
    }
    // The wait holds after a drop too, since the server asked for quiet whichever write comes
    // next.
    timer_ = context_.loop.After(wait, [this] {
        timer_ = 0;
        Next();
    });
}

}  // namespace vexlo::platform::net

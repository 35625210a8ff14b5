// The writes of the database client on the network thread, one PUT at a time in order; a
// newer write of a child replaces one not yet sent. Results are only logged (folded while a
// failure repeats); writes still waiting when the client stops are dropped, as nobody awaits
// them. A server that answers 429 or 503 is left alone for as long as its Retry-After asks (up
// to DatabaseOptions::maxRetryAfter; the backoff's wait without one), and the refused write is
// tried again then, up to kMaxTries answers like that in a row. Depends on DatabaseContext,
// Transfer, WarningFold, Log.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/DatabaseContext.h"
#include "platform/net/Transfer.h"
#include "platform/net/WarningFold.h"

namespace vexlo::platform::net {

class DatabaseWriter {
  public:
    explicit DatabaseWriter(DatabaseContext& context) : context_(context) {}
    ~DatabaseWriter();
    DatabaseWriter(const DatabaseWriter&) = delete;
    DatabaseWriter& operator=(const DatabaseWriter&) = delete;

    // child: a valid child path; body: JSON text.
    void Write(std::string child, std::string body);

    static constexpr int kMaxTries = 3;

  private:
    void Next();
    void Send(std::vector<std::string> addresses);
    void OnDone(const Transfer::Outcome& outcome);
    // After a 429 or 503: the current write goes back first in line, and the next PUT waits.
    void Later(const Transfer::Outcome& outcome, const std::string& where);

    DatabaseContext& context_;
    std::deque<std::pair<std::string, std::string>> waiting_;  // child, body
    std::pair<std::string, std::string> current_;
    bool busy_ = false;
    std::unique_ptr<Transfer> transfer_;
    Resolver::LookupId lookup_ = 0;
    TransferLoop::TimerId timer_ = 0;
    int refusals_ = 0;  // 429 and 503 answers in a row
    WarningFold fold_;
};

}  // namespace vexlo::platform::net

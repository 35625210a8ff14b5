// The writes of the database client on the network thread, one PUT at a time in order; a
// newer write of a child replaces one not yet sent. Results are only logged (folded while a
// failure repeats); writes still waiting when the client stops are dropped, as nobody awaits
// them. Depends on DatabaseContext, Transfer, WarningFold, Log.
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

  private:
    void Next();
    void Send(std::vector<std::string> addresses);
    void OnDone(const Transfer::Outcome& outcome);

    DatabaseContext& context_;
    std::deque<std::pair<std::string, std::string>> waiting_;  // child, body
    std::pair<std::string, std::string> current_;
    bool busy_ = false;
    std::unique_ptr<Transfer> transfer_;
    Resolver::LookupId lookup_ = 0;
    WarningFold fold_;
};

}  // namespace vexlo::platform::net

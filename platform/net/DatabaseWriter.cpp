// PUTs of the database client.
#include "platform/net/DatabaseWriter.h"

#include <algorithm>

namespace vexlo::platform::net {

DatabaseWriter::~DatabaseWriter() {
    if (lookup_) context_.resolver.Cancel(lookup_);
    transfer_.reset();
}

void DatabaseWriter::Write(std::string child, std::string body) {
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
        lookup_ = 0;
        Send(std::move(addresses));
    });
}

void DatabaseWriter::Send(std::vector<std::string> addresses) {
    const std::string where = "\"" + current_.first + "\" at " + context_.endpoint.Origin();
    if (addresses.empty()) {
        fold_.Warn("no address", "Database: cannot write " + where + ": the name " +
                                     context_.endpoint.host + " has no address");
        Next();
        return;
    }
    Transfer::Request request;
    request.location = current_.first;
    request.method = "PUT";
    request.body = std::move(current_.second);
    request.headers = {"Content-Type: application/json", "Accept: application/json"};
    request.addresses = std::move(addresses);
    Transfer::Handlers handlers;
    handlers.onDone = [this](const Transfer::Outcome& o) { OnDone(o); };
    transfer_ = std::make_unique<Transfer>(context_.loop, context_.endpoint, context_.options,
                                           std::move(request), std::move(handlers));
}

void DatabaseWriter::OnDone(const Transfer::Outcome& outcome) {
    const std::string where = "\"" + current_.first + "\" at " + context_.endpoint.Origin();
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

}  // namespace vexlo::platform::net

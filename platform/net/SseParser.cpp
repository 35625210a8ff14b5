// Server-sent-events reader with a per-event size cap.
#include "platform/net/SseParser.h"

namespace vexlo::platform::net {

void SseParser::Feed(std::string_view bytes) {
    for (const char c : bytes) {
        if (c == '\n' && lastWasCr_) {  // the LF of a CRLF
            lastWasCr_ = false;
            continue;
        }
        lastWasCr_ = c == '\r';
        if (c == '\n' || c == '\r') {
            // While skipping an oversized event only a truly blank line ends it.
            if (!(event_.oversized && lineSkipped_)) Line(line_);
            line_.clear();
            lineSkipped_ = false;
            continue;
        }
        if (event_.oversized) {  // skipping to the end of the event
            lineSkipped_ = true;
            continue;
        }
        Grow(1);
        if (!event_.oversized) line_.push_back(c);
    }
}

void SseParser::Reset() {
    line_.clear();
    lastWasCr_ = false;
    lineSkipped_ = false;
    event_ = {};
    hasData_ = false;
    eventBytes_ = 0;
}

void SseParser::Grow(std::size_t bytes) {
    eventBytes_ += bytes;
    if (eventBytes_ <= maxEventBytes_) return;
    event_.oversized = true;
    line_.clear();
    lineSkipped_ = true;
}

void SseParser::Line(std::string_view line) {
    if (line.empty()) {
        Dispatch();
        return;
    }
    if (event_.oversized || line.front() == ':') return;
    const std::size_t colon = line.find(':');
    const std::string_view field = line.substr(0, colon);
    std::string_view value = colon == std::string_view::npos ? "" : line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    if (field == "event") {
        event_.name = std::string(value);
    } else if (field == "data") {
        if (hasData_) event_.data.push_back('\n');
        event_.data.append(value);
        hasData_ = true;
    }
    // "id" and "retry" mean nothing to the database protocol; other fields are ignored by rule.
}

void SseParser::Dispatch() {
    if (hasData_ || event_.oversized || !event_.name.empty()) {
        if (event_.name.empty()) event_.name = "message";
        sink_(event_);
    }
    event_ = {};
    hasData_ = false;
    eventBytes_ = 0;
}

}  // namespace vexlo::platform::net

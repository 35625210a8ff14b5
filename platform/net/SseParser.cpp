// Server-sent-events reader with a per-event size cap.
#include "platform/net/SseParser.h"

namespace vexlo::platform::net {

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

}  // namespace

void SseParser::Feed(std::string_view bytes) {
    for (const char c : bytes) {
        if (!started_) {
            if (c == kBom[bomSeen_]) {
                if (++bomSeen_ == 3) started_ = true;
                continue;
            }
            started_ = true;
            // The bytes matched so far were not a mark after all: they are text.
            for (std::size_t i = 0; i < bomSeen_; ++i) Byte(kBom[i]);
        }
        Byte(c);
    }
}

void SseParser::Byte(char c) {
    if (c == '\n' && lastWasCr_) {  // the LF of a CRLF
        lastWasCr_ = false;
        return;
    }
    lastWasCr_ = c == '\r';
    if (c == '\n' || c == '\r') {
        EndLine();
        return;
    }
    const bool first = !lineHasBytes_;
    lineHasBytes_ = true;
    if (skippingLine_) return;
    // A comment is skipped unread; a line of an oversized event is dropped.
    if ((first && c == ':') || event_.oversized) {
        skippingLine_ = true;
        return;
    }
    Grow(1);
    if (event_.oversized) {
        line_.clear();
        skippingLine_ = true;
        return;
    }
    line_.push_back(c);
}

void SseParser::EndLine() {
    const bool blank = !lineHasBytes_;
    const bool skipped = skippingLine_;
    lineHasBytes_ = false;
    skippingLine_ = false;
    if (blank) {
        Dispatch();
    } else if (!skipped) {
        Field(line_);
    }
    line_.clear();
}

void SseParser::Reset() {
    line_.clear();
    bomSeen_ = 0;
    started_ = false;
    lastWasCr_ = false;
    lineHasBytes_ = false;
    skippingLine_ = false;
    event_ = {};
    hasData_ = false;
    eventBytes_ = 0;
}

void SseParser::Grow(std::size_t bytes) {
    eventBytes_ += bytes;
    if (eventBytes_ > maxEventBytes_) event_.oversized = true;
}

void SseParser::Field(std::string_view line) {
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
    if (hasData_ || event_.oversized) {
        if (event_.name.empty()) event_.name = "message";
        sink_(event_);
    }
    event_ = {};
    hasData_ = false;
    eventBytes_ = 0;
}

}  // namespace vexlo::platform::net

// Incremental reader of a server-sent-events stream (text/event-stream): bytes in, whole events
// out. A byte-order mark at the start of the stream is skipped; lines end in LF, CRLF or CR;
// "event:" names the event, "data:" lines join with LF, lines starting with ":" are comments
// (skipped unread, so they count toward no event's size), a blank line ends the event, and an
// event without a data line is not dispatched. An event larger than the cap is dropped whole
// and reported as oversized instead, so a hostile stream cannot grow memory. Standard library.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vexlo::platform::net {

struct SseEvent {
    std::string name;  // "message" when the stream named none
    std::string data;
    bool oversized = false;  // the event passed the cap; name and data are what came before it
};

class SseParser {
  public:
    using Sink = std::function<void(const SseEvent&)>;

    SseParser(std::size_t maxEventBytes, Sink sink)
        : maxEventBytes_(maxEventBytes), sink_(std::move(sink)) {}

    // Feeds the next bytes of the stream; complete events go to the sink in order.
    void Feed(std::string_view bytes);
    // Forgets a partial event (a new connection starts clean, byte-order mark and all).
    void Reset();

  private:
    void Byte(char c);
    void EndLine();
    void Field(std::string_view line);
    void Dispatch();
    void Grow(std::size_t bytes);

    std::size_t maxEventBytes_;
    Sink sink_;
    std::string line_;
    std::size_t bomSeen_ = 0;  // bytes of a leading byte-order mark matched so far
    bool started_ = false;     // past the place a byte-order mark may stand
    bool lastWasCr_ = false;
    bool lineHasBytes_ = false;  // the current line is not blank
    bool skippingLine_ = false;  // a comment, or a line of an oversized event
    SseEvent event_;
    bool hasData_ = false;
    std::size_t eventBytes_ = 0;
};

}  // namespace vexlo::platform::net

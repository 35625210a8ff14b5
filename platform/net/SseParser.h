// Incremental reader of a server-sent-events stream (text/event-stream): bytes in, whole events
// out. Lines end in LF, CRLF or CR; "event:" names the event, "data:" lines join with LF, lines
// starting with ":" are comments, a blank line ends the event. An event larger than the cap is
// dropped whole and reported as oversized instead, so a hostile stream cannot grow memory.
// Standard library only.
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
    // Forgets a partial event (a new connection starts clean).
    void Reset();

  private:
    void Line(std::string_view line);
    void Dispatch();
    void Grow(std::size_t bytes);

    std::size_t maxEventBytes_;
    Sink sink_;
    std::string line_;
    bool lastWasCr_ = false;
    bool lineSkipped_ = false;  // the current line had bytes dropped past the cap
    SseEvent event_;
    bool hasData_ = false;
    std::size_t eventBytes_ = 0;
};

}  // namespace vexlo::platform::net

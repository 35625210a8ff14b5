// Hands each key press of the frame to the handlers that want keys, one at a time: the highest
// priority first, and among equals the latest subscribed first (the screen built last lies on
// top). A handler that takes the press (returns true) ends its journey; one that returns false
// lets it go on. Handlers run in the input step of the frame, after the pointer's, in the order
// the presses came, so a press that opens a panel already finds the panel's keys for the next
// press of the same frame. An owned handler runs only while its owner takes events and goes
// with it. Depends on Input's KeyPress and EventOwner. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/EventOwner.h"

namespace vexlo::platform {

class Input;
struct KeyPress;

class KeyDispatcher {
  public:
    using Handler = std::function<bool(const KeyPress&)>;
    using Token = std::uint64_t;  // 0 is never a valid token

    // Handlers subscribed while a press is handed on first see the next press.
    Token Subscribe(int priority, Handler handler, EventOwner owner = {});
    // Safe inside a handler; an unknown or already removed token is ignored.
    void Unsubscribe(Token token);
    std::size_t SubscriberCount() const;

    // Once per frame, after Input::BeginFrame: every press of the frame, in arrival order.
    void Dispatch(const Input& input);
    // One press; true when a handler took it.
    bool Dispatch(const KeyPress& key);

  private:
    struct Subscriber {
        Token token;
        int priority;
        Handler handler;
        EventOwner owner;
        bool alive = true;
    };
    static bool Dead(const Subscriber& s);

    std::vector<std::shared_ptr<Subscriber>> subscribers_;  // the order handlers are asked in
    Token nextToken_ = 1;
};

}  // namespace vexlo::platform

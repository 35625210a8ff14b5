// Key presses, one handler after another by priority.
#include "platform/input/KeyDispatcher.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace vexlo::platform {

bool KeyDispatcher::Dead(const Subscriber& s) {
    return !s.alive || s.owner.Gone();
}

KeyDispatcher::Token KeyDispatcher::Subscribe(int priority, Handler handler, EventOwner owner) {
    std::erase_if(subscribers_, [](const auto& s) { return Dead(*s); });
    auto s = std::make_shared<Subscriber>(
        Subscriber{nextToken_++, priority, std::move(handler), std::move(owner)});
    // Before the first of a lower priority or an equal one: the newest of a priority is asked
    // first.
    const auto at =
        std::find_if(subscribers_.begin(), subscribers_.end(),
                     [priority](const auto& other) { return other->priority <= priority; });
    const Token token = s->token;
    subscribers_.insert(at, std::move(s));
    return token;
}

void KeyDispatcher::Unsubscribe(Token token) {
    for (const auto& s : subscribers_) {
        if (s->token == token) s->alive = false;
    }
}

std::size_t KeyDispatcher::SubscriberCount() const {
    return static_cast<std::size_t>(std::count_if(subscribers_.begin(), subscribers_.end(),
                                                  [](const auto& s) { return !Dead(*s); }));
}

bool KeyDispatcher::Dispatch(const KeyPress& key) {
    // A copy of the list: a handler may subscribe or unsubscribe while the press goes round.
    const std::vector<std::shared_ptr<Subscriber>> round = subscribers_;
    for (const auto& s : round) {
        if (Dead(*s) || !s->owner.TakesEvents()) continue;
        if (s->handler(key)) return true;
    }
    return false;
}

void KeyDispatcher::Dispatch(const Input& input) {
    if (input.KeysDown().empty()) return;
    std::erase_if(subscribers_, [](const auto& s) { return Dead(*s); });
    for (const KeyPress& key : input.KeysDown()) Dispatch(key);
}

}  // namespace vexlo::platform

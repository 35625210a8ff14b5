// The owners of the input, the back key's way to the topmost one, and the cancelled gestures.
#include "flow/InputStack.h"

#include <algorithm>
#include <atomic>

#include "platform/input/SwipeRecognizer.h"
#include "platform/os/Log.h"
#include "platform/runtime/Engine.h"
#include "state/InputLock.h"

namespace vexlo::flow {

namespace {

// Ids are never reused, so a token kept past its engine releases nothing of the next one.
std::uint64_t NextId() {
    // Counting starts at 1 because 0 is the id of an empty token, which Release() and held() test
    // for.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Runs during static initialisation. Both lambdas call Shared() each time, so they go on working
// after a reset has emptied the stack.
[[maybe_unused]] const bool kInstalled = [] {
    state::InputLock::Install(
        {.held = [] { return InputStack::Shared().Held(); },
         .releaseLevel = [] { InputStack::Shared().ReleaseScope(InputStack::Scope::Level); }});
    // Assigns an empty stack to the same static object, so references from Shared() stay valid.
    return platform::Engine::AddStaticReset([] { InputStack::Shared() = InputStack(); });
}();

}  // namespace

InputStack::Token& InputStack::Token::operator=(Token&& other) noexcept {
    if (this != &other) {
        // The old hold goes before the new id moves in. Without the self test, a token moved onto
        // itself would release its own hold.
        Release();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void InputStack::Token::Release() {
    if (id_ != 0) Shared().Release(std::exchange(id_, 0));
}

bool InputStack::Token::held() const {
    return id_ != 0 && Shared().Contains(id_);
}

InputStack& InputStack::Shared() {
    static InputStack stack;
    return stack;
}

InputStack::Token InputStack::Take(Owner owner) {
    const std::uint64_t id = NextId();
    const bool holds = owner.holdsInput;
    platform::Log::Debug("Input taken by " + owner.name);
    // Above every owner of its layer and below those of higher ones.
    const int layer = owner.layer;
    // Keeps entries_ sorted by layer: with layers 0, 0, 1 a new owner of layer 0 goes in at index
    // 2, and one of layer 2 at the end.
    const auto above = std::find_if(entries_.begin(), entries_.end(),
                                    [layer](const Entry& e) { return e.owner.layer > layer; });
    entries_.insert(above, {id, std::move(owner)});
    // Called once the entry is in, so a cancel callback already sees Held() true. An owner that
    // leaves the input free cancels nothing.
    if (holds) CancelGestures();
    return Token(id);
}

void InputStack::Release(std::uint64_t id) {
    const auto it =
        std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    // A normal case: ReleaseScope() or an engine reset may have removed the entry before its token
    // goes.
    if (it == entries_.end()) return;
    platform::Log::Debug("Input released by " + it->owner.name);
    entries_.erase(it);
}

bool InputStack::Contains(std::uint64_t id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& e) { return e.id == id; });
}

bool InputStack::Held() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return e.owner.holdsInput; });
}

bool InputStack::Back() {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        const Owner& o = it->owner;
        if (o.back == Back::PassThrough) continue;
        if (!o.onBack) {
            platform::Log::Info("Back ignored: " + (o.backIgnored.empty()
                                                        ? o.name + " holds the input"
                                                        : o.backIgnored));
            return true;
        }
        // A copy: the action may take or release tokens, this one's included.
        const std::function<void()> action = o.onBack;
        // The entry may be erased in here, so neither `it` nor `o` may be used afterwards.
        action();
        return true;
    }
    return false;
}

void InputStack::ReleaseScope(Scope scope) {
    // The tokens keep their ids: held() turns false, and their later Release() finds no entry.
    std::erase_if(entries_, [scope](const Entry& e) { return e.owner.scope == scope; });
}

void InputStack::OnCancelGestures(std::function<void()> cancel, platform::EventOwner owner) {
    listeners_.push_back({std::move(cancel), std::move(owner)});
}

void InputStack::CancelGestures() {
    if (platform::Engine* engine = platform::Engine::Current()) engine->swipe.Cancel();
    std::erase_if(listeners_, [](const Listener& l) { return l.owner.Gone(); });
    // Walks a copy, because a cancel may register another listener and so reallocate listeners_.
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot) {
        if (l.owner.TakesEvents()) l.cancel();
    }
}

std::vector<std::string> InputStack::Owners() const {
    std::vector<std::string> names;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) names.push_back(it->owner.name);
    return names;
}

}  // namespace vexlo::flow

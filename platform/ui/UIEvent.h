// A UI event with listeners, e.g. a button's onClick or a toggle's onValueChanged. Listeners stay
// attached until removed and run in the order they were added, oldest first; adding the same
// callable twice makes it run twice. Invoke works on a snapshot, so a listener may add or remove
// listeners (itself too): added ones first run on the next Invoke, removed ones are skipped at
// once. A listener added by a component names it as owner (see EventOwner). Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/EventOwner.h"

namespace vexlo::platform {

template <class... Args>
class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;  // 0 is never a listener

    UIEvent() = default;
    // A copy has the same listeners (same ids) but its own list.
    UIEvent(const UIEvent& other) : lastId_(other.lastId_) { CopyEntries(other); }
    UIEvent& operator=(const UIEvent& other) {
        if (this != &other) {
            RemoveAllListeners();
            lastId_ = other.lastId_;
            CopyEntries(other);
        }
        return *this;
    }

    // Without an owner (a test, a scene's wiring of plain callbacks) the listener runs until
    // it is removed.
    ListenerId AddListener(Listener listener, EventOwner owner = {}) {
        if (!listener) return 0;
        std::erase_if(entries_, [](const auto& e) { return e->owner.Gone(); });
        auto entry =
            std::make_shared<Entry>(Entry{++lastId_, std::move(listener), std::move(owner), true});
        entries_.push_back(entry);
        return entry->id;
    }
    // An unknown or already removed id is ignored.
    void RemoveListener(ListenerId id) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [id](const auto& e) { return e->id == id; });
        if (it == entries_.end()) return;
        (*it)->live = false;
        entries_.erase(it);
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }
    std::size_t ListenerCount() const {
        return static_cast<std::size_t>(std::count_if(
            entries_.begin(), entries_.end(), [](const auto& e) { return !e->owner.Gone(); }));
    }

    void Invoke(Args... args) {
        std::erase_if(entries_, [](const auto& e) { return e->owner.Gone(); });
        // An owner is asked right before its call: an earlier listener may have disabled it.
        const auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (e->live && e->owner.TakesEvents()) e->listener(args...);
        }
    }

  private:
    struct Entry {
        ListenerId id;
        Listener listener;
        EventOwner owner;
        bool live;
    };
    void CopyEntries(const UIEvent& other) {
        for (const auto& e : other.entries_) entries_.push_back(std::make_shared<Entry>(*e));
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId lastId_ = 0;
};

}  // namespace vexlo::platform

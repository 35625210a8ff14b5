// Who owns the input, one owner over another: each panel, popup, screen slide, hint search and
// ad takes a token while it owns the input and releases only that token (a token released
// twice, or dropped with the component that kept it, changes nothing; a copy owns nothing).
// GameData.isLock reads whether any owner holds the input, and clearing it (a refresh of the
// level's views) releases the level's tokens only. Taking the input cancels the gestures in
// progress: the swipe recogniser's track, and whatever asked to hear of it (the blocks settle on
// their cells). The back key goes to the topmost owner that takes it: its back action, or
// nothing when it has none; only with no such owner does the app state decide. Once per engine
// (it starts empty with the next); main thread only. Depends on platform/ (engine, swipes, log)
// and state/InputLock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/EventOwner.h"

namespace vexlo::flow {

class InputStack {
  public:
    // Level: an owner of the level being played (its panels, its hint search), let go by a
    // refresh of the level's views. Screen: everything else (slides, popups, ads).
    enum class Scope { Level, Screen };
    // What the back key does while this owner is the topmost.
    enum class Back {
        Take,         // runs onBack (nothing without one): the key goes no further
        PassThrough,  // the owners below (or the app state) get it
    };

    // Layers of owners that draw above the screens: an owner is topmost among those of its
    // layer and below every owner of a higher one, whenever it was taken.
    static constexpr int kScreenLayer = 0;
    static constexpr int kOverlayLayer = 1;  // the leaderboard's screen
    static constexpr int kAdLayer = 2;       // ads, above everything the game draws

    struct Owner {
        std::string name{};  // for the log: "pause panel", "hint search", ...
        Scope scope = Scope::Screen;
        // False: the owner takes only the back key and leaves the input to the screen under
        // it (the settings popup, whose screen stays usable).
        bool holdsInput = true;
        Back back = Back::Take;
        std::function<void()> onBack{};
        // Logged when the back key is swallowed; empty: "<name> holds the input".
        std::string backIgnored{};
        int layer = kScreenLayer;
    };

    // One owner's hold on the input. Released when asked, or when the token goes.
    class Token {
      public:
        Token() = default;
        Token(const Token&) {}                            // a copy owns nothing
        Token& operator=(const Token&) { return *this; }  // and copying keeps what is held
        Token(Token&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
        Token& operator=(Token&& other) noexcept;
        ~Token() { Release(); }

        void Release();
        // Still in the stack (not released, not let go by a refresh of the level).
        bool held() const;

      private:
        friend class InputStack;
        explicit Token(std::uint64_t id) : id_(id) {}
        std::uint64_t id_ = 0;
    };

    static InputStack& Shared();

    [[nodiscard]] Token Take(Owner owner);
    // Any owner holds the input (GameData.isLock).
    bool Held() const;
    // The back key, to the topmost owner that takes it; false when none does.
    bool Back();
    // Releases every token of that scope.
    void ReleaseScope(Scope scope);
    // Runs `cancel` each time the input is taken, while `owner` may take events.
    void OnCancelGestures(std::function<void()> cancel, platform::EventOwner owner);
    // The owners' names, topmost first.
    std::vector<std::string> Owners() const;

  private:
    struct Entry {
        std::uint64_t id;
        Owner owner;
    };
    struct Listener {
        std::function<void()> cancel;
        platform::EventOwner owner;
    };

    void Release(std::uint64_t id);
    bool Contains(std::uint64_t id) const;
    void CancelGestures();

    std::vector<Entry> entries_;  // bottom first
    std::vector<Listener> listeners_;
};

}  // namespace vexlo::flow

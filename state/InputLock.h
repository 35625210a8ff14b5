// The shared input flag GameData.isLock as the game reads it: set while anything holds the
// input. It keeps no value of its own: the owners take and release the input as tokens of
// flow::InputStack, which installs the source read here, so the flag can never be left set by
// one owner for another. Clearing it, as a refresh of the level's views does, releases the
// level's own holds only. Without a source (state/ on its own) the input is free. Main thread.
#pragma once

namespace vexlo::state {

class InputLock {
  public:
    struct Source {
        bool (*held)();          // anything holds the input
        void (*releaseLevel)();  // let go of the level's holds
    };

    operator bool() const { return source_.held && source_.held(); }  // NOLINT: reads as a flag
    // Releases the holds of the level being played (its panels, its hint search); slides,
    // popups and ads keep theirs.
    void Clear() const {
        if (source_.releaseLevel) source_.releaseLevel();
    }

    static void Install(Source source) { source_ = source; }

  private:
    static inline Source source_{nullptr, nullptr};
};

}  // namespace vexlo::state

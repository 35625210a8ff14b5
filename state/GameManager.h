// Loads saved progress into GameData once per engine (one engine per process, see
// platform/runtime/Engine.h). Whichever screen starts first calls init(); later calls change
// nothing, even when keys were written meanwhile.
#pragma once

#include <functional>

namespace vexlo::platform {
class PlayerPrefs;
}

namespace vexlo::state {

class GameManager {
public:
    static GameManager& getInstance();

    // init has run for the live engine (cleared when it goes).
    static inline bool inited = false;

    // Reads every level state, pack frontier and the tip count. `initLocalization` runs first
    // when given (the front end's language set-up).
    void init(platform::PlayerPrefs& prefs, const std::function<void()>& initLocalization = {});

private:
    GameManager() = default;
};

}  // namespace vexlo::state

// The window's size kept between runs: the preference store's "windowWidth" and "windowHeight",
// in window points, written when a windowed run ends and read by the next one unless --size or
// a scenario asks for a size. Stored values outside the frame bounds are ignored. Depends on
// PlayerPrefs and the backend's size bounds.
#pragma once

#include <optional>

#include "platform/math/Vector2.h"

namespace vexlo::platform {
class PlayerPrefs;
}

namespace vexlo::app {

class WindowMemory {
  public:
    static constexpr const char* kWidthKey = "windowWidth";
    static constexpr const char* kHeightKey = "windowHeight";

    // The kept size; none when nothing sound is stored.
    static std::optional<platform::Vector2> Load(const platform::PlayerPrefs& prefs);
    static void Store(platform::PlayerPrefs& prefs, platform::Vector2 points);
};

}  // namespace vexlo::app

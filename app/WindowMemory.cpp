// Window size in the preference store.
#include "app/WindowMemory.h"

#include <cmath>

#include "platform/backend/Backend.h"
#include "platform/os/PlayerPrefs.h"

namespace vexlo::app {

namespace {

// Keeps the window size as two whole numbers that count only as a pair: both must be present and
// within the backend's side limits, ends included, or Load returns none.
bool InBounds(int side) {
    return side >= platform::Backend::kMinSide && side <= platform::Backend::kMaxSide;
}

}  // namespace

std::optional<platform::Vector2> WindowMemory::Load(const platform::PlayerPrefs& prefs) {
    if (!prefs.HasKey(kWidthKey) || !prefs.HasKey(kHeightKey)) return std::nullopt;
    const int w = prefs.GetInt(kWidthKey);
    const int h = prefs.GetInt(kHeightKey);
    if (!InBounds(w) || !InBounds(h)) return std::nullopt;
    return platform::Vector2{float(w), float(h)};
}

void WindowMemory::Store(platform::PlayerPrefs& prefs, platform::Vector2 points) {
    // Rounds to the nearest point where a bare cast would cut: 719.6 is kept as 720, not 719.
    const int w = static_cast<int>(std::lround(points.x));
    const int h = static_cast<int>(std::lround(points.y));
    // Both sides are checked before either is written, so a rejected size leaves the earlier pair
    // whole.
    if (!InBounds(w) || !InBounds(h)) return;
    prefs.SetInt(kWidthKey, w);
    prefs.SetInt(kHeightKey, h);
}

}  // namespace vexlo::app

// What the house ads look like: screen-space overlay canvases above everything the game draws,
// built from platform UI only. The bottom banner (720 x 100 reference pixels), the full-screen
// interstitial whose close button is shown later, and the rewarded card whose little block
// slides along the game's board as the video plays, all in the game's own art (panels, board,
// buttons; flat colours where the engine has no sprites). Their words come from the engine's
// word lookup (the game's language texts). The views know nothing of events; HouseAds drives
// them. Objects are made in the persistent scene and named for scenarios ("HouseBanner",
// "HouseInterstitial", "HouseRewarded", "HouseAdClose"). Depends on platform/scene and ui/.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Handle.h"

namespace vexlo::platform {
class Engine;
class GameObject;
class Text;
class RectTransform;
}  // namespace vexlo::platform

namespace vexlo::platform::ads {

struct HouseAdViews {
    static constexpr int kSortingOrder = 30000;  // above every canvas of the game
    static constexpr float kBannerHeight = 100;

    struct Interstitial {
        Handle<GameObject> root;
        Handle<GameObject> close;  // hidden until the close delay has passed
    };
    struct Rewarded {
        Handle<GameObject> root;
        Handle<RectTransform> fill;   // progress bar, widened as the video plays
        Handle<RectTransform> block;  // the sliding block on the track
        Handle<Text> status;          // seconds left, then the reward
        Handle<Text> closeLabel;      // "Skip" until rewarded, then "Close"
    };

    // `variant` picks one of the house messages.
    static Handle<GameObject> BuildBanner(Engine& engine, int variant);
    static Interstitial BuildInterstitial(Engine& engine, int variant,
                                          std::function<void()> onClose);
    static Rewarded BuildRewarded(Engine& engine, std::function<void()> onClose);
    // Shows `progress` (0..1) of the video and the seconds left.
    static void ShowProgress(const Rewarded& view, float progress, int secondsLeft);
    // The video has played: the reward of that many tips, and the close button's own word.
    static void ShowRewarded(const Rewarded& view, int tips);
};

}  // namespace vexlo::platform::ads

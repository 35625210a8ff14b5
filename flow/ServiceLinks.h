// Where the screens open what the online services show: the tips panel (rewarded videos for
// tips, PanelBuyCoin) and the leaderboard. The hint panel and the main menu's "btnShop" and
// "btnGC" call only these. When the service is missing (a scene without the service objects, a
// leaderboard not signed in) a notice says it is not available instead of nothing happening.
// Depends on services/PanelBuyCoin, the online services, GameManager, NotificationController
// and Localization.
#pragma once

namespace vexlo::platform {
class Engine;
}

namespace vexlo::flow {

class ServiceLinks {
  public:
    static constexpr float kNoticeSeconds = 2.5f;

    // Opens the tips panel; true when it opened (it holds GameData.isLock until it closes).
    static bool ShowStore();
    static void ShowLeaderboard(platform::Engine& engine);
};

}  // namespace vexlo::flow

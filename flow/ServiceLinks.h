// Where the screens open what the online services show: the tips panel (rewarded videos for
// tips) and the leaderboard. The hint panel, the main menu's "btnShop" and "btnGC" call only
// these, so wiring the services' own screens is a change here alone. Until those screens are
// part of the game each shows a notice saying so. Depends on NotificationController and
// Localization.
#pragma once

namespace vexlo::flow {

class ServiceLinks {
  public:
    // Opens the tips panel; true when a panel opened and holds GameData.isLock until it closes.
    static bool ShowStore();
    static void ShowLeaderboard();

    static constexpr float kNoticeSeconds = 2.5f;
};

}  // namespace vexlo::flow

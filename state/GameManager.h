// Loads saved progress into GameData once per engine (one engine per process, see
// platform/runtime/Engine.h). Whichever screen starts first calls init(); later calls change
// nothing, even when keys were written meanwhile. Also the game's side of the leaderboard:
// sign-in, score reports of the solved-level count, the screens. The leaderboard service is
// passed in (none: offline, nothing happens), so no engine is held here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vexlo::platform {
class PlayerPrefs;
}
namespace vexlo::platform::online {
class Leaderboard;
}

namespace vexlo::state {

class GameManager {
  public:
    static GameManager& getInstance();

    // init has run for the live engine (cleared when it goes).
    static inline bool inited = false;

    // Reads every level state, pack frontier and the tip count, after dropping the solved marks
    // and best moves of a pack whose levels changed since they were saved (its version in
    // levels::PackBand). `initLocalization` runs first when given (the front end's language
    // set-up).
    void init(platform::PlayerPrefs& prefs, const std::function<void()>& initLocalization = {});

    // Sign-in succeeded in this process.
    bool isAuthored = false;

    // Asks the service to sign the local player in; the answer goes to HandleAuthenticated.
    void initGameCenter(platform::online::Leaderboard* leaderboard);
    // Signed in: loads friends and achievements (answers unused), sets isAuthored, submits.
    void HandleAuthenticated(bool success, platform::online::Leaderboard& leaderboard);
    // Reports bestScore to Const::LEADER_BOARD_ID when signed in (after every won level).
    void submitGameCenter(platform::online::Leaderboard* leaderboard);
    void ReportScore(platform::online::Leaderboard* leaderboard, const std::string& leaderboardId,
                     std::int64_t score);
    // The service's leaderboard screen, when signed in (the main menu's "btnGC").
    void ShowLeaderboard(platform::online::Leaderboard* leaderboard);
    // The game defines no achievements and calls neither; both act only when signed in.
    void ReportProgress(platform::online::Leaderboard* leaderboard,
                        const std::string& achievementId, double progress);
    void ShowAchievements(platform::online::Leaderboard* leaderboard);

  private:
    GameManager() = default;
};

}  // namespace vexlo::state

// The leaderboard service of this build: the local player signs in at once, scores go to the
// LeaderboardStore file, and the screens are LeaderboardScreen. Answers are handed out on the
// next Tick (main thread, once a frame), as a remote service's would arrive later. There are no
// friends and no achievements. Depends on LeaderboardStore, LeaderboardScreen, Engine.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/online/Leaderboard.h"
#include "platform/online/LeaderboardStore.h"

namespace vexlo::platform {
class Engine;
}

namespace vexlo::platform::online {

class LocalLeaderboard final : public Leaderboard {
  public:
    LocalLeaderboard(Engine& engine, LeaderboardStore& store, std::string boardId,
                     std::string playerName);

    bool IsAuthenticated() const override { return authenticated_; }
    void Authenticate(Done done) override;
    void LoadFriends(Names done) override;
    void LoadAchievements(Names done) override;
    void LoadAchievementDescriptions(Names done) override;
    void ReportScore(std::int64_t score, const std::string& boardId, Done done) override;
    void ReportProgress(const std::string& achievementId, double progress, Done done) override;
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;

    // Main thread, once a frame: delivers the answers of earlier calls and lets the store try a
    // failed save again.
    void Tick();

  private:
    void Later(std::function<void()> answer) { answers_.push_back(std::move(answer)); }

    Engine& engine_;
    LeaderboardStore& store_;
    std::string boardId_;
    std::string playerName_;
    bool authenticated_ = false;
    std::deque<std::function<void()>> answers_;
};

}  // namespace vexlo::platform::online

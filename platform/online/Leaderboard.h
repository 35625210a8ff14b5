// The leaderboard service the game reports to: the local player's sign-in, scores per board,
// achievement progress, and its own screens. Answers arrive on the main thread, later than the
// call (as a service's do). An interface, so the game does not know which service it is.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vexlo::platform::online {

class Leaderboard {
  public:
    using Done = std::function<void(bool success)>;
    using Names = std::function<void(const std::vector<std::string>&)>;

    virtual ~Leaderboard() = default;
    virtual bool IsAuthenticated() const = 0;
    virtual void Authenticate(Done done) = 0;
    virtual void LoadFriends(Names done) = 0;
    virtual void LoadAchievements(Names done) = 0;
    virtual void LoadAchievementDescriptions(Names done) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& boardId, Done done) = 0;
    virtual void ReportProgress(const std::string& achievementId, double progress, Done done) = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void ShowAchievementsUI() = 0;
};

}  // namespace vexlo::platform::online

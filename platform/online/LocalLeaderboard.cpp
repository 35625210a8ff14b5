// The local leaderboard service.
#include "platform/online/LocalLeaderboard.h"

#include "platform/online/LeaderboardScreen.h"
#include "platform/os/SystemInfo.h"
#include "platform/runtime/Engine.h"

namespace vexlo::platform::online {

LocalLeaderboard::LocalLeaderboard(Engine& engine, LeaderboardStore& store, std::string boardId,
                                   std::string playerName)
    : engine_(engine),
      store_(store),
      boardId_(std::move(boardId)),
      playerName_(std::move(playerName)) {}

void LocalLeaderboard::Authenticate(Done done) {
    Later([this, done = std::move(done)] {
        authenticated_ = true;
        if (done) done(true);
    });
}

void LocalLeaderboard::LoadFriends(Names done) {
    Later([done = std::move(done)] {
        if (done) done({});
    });
}

void LocalLeaderboard::LoadAchievements(Names done) {
    LoadFriends(std::move(done));  // none either
}

void LocalLeaderboard::LoadAchievementDescriptions(Names done) {
    LoadFriends(std::move(done));
}

void LocalLeaderboard::ReportScore(std::int64_t score, const std::string& boardId, Done done) {
    bool ok = false;
    if (authenticated_ && score >= 0) {
        ok = store_.Record(boardId, score, engine_.system.Now().FormatIso());
    }
    Later([ok, done = std::move(done)] {
        if (done) done(ok);
    });
}

void LocalLeaderboard::ReportProgress(const std::string&, double, Done done) {
    Later([done = std::move(done)] {
        if (done) done(false);  // no achievement is defined here
    });
}

void LocalLeaderboard::ShowLeaderboardUI() {
    std::vector<std::string> lines;
    const LeaderboardStore::Board* board = store_.Find(boardId_);
    lines.push_back(playerName_ + ": " + std::to_string(board ? board->best : 0) +
                    " solved levels");
    lines.push_back("");
    if (board && !board->recent.empty()) {
        lines.push_back("Recent reports");
        for (const auto& r : board->recent)
            lines.push_back("  " + r.date + "   " + std::to_string(r.score));
    } else {
        lines.push_back("No score reported yet.");
    }
    LeaderboardScreen::Show(engine_, "Leaderboard", lines);
}

void LocalLeaderboard::ShowAchievementsUI() {
    LeaderboardScreen::Show(engine_, "Achievements", {"No achievements yet."});
}

void LocalLeaderboard::Tick() {
    store_.SaveIfDue(engine_.time.unscaledTime);
    // Answers given during this pass wait for the next frame.
    std::deque<std::function<void()>> due;
    due.swap(answers_);
    for (auto& answer : due) answer();
}

}  // namespace vexlo::platform::online

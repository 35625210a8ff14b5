// The local leaderboard service.
#include "platform/online/LocalLeaderboard.h"

#include "platform/online/LeaderboardScreen.h"
#include "platform/os/LocalDateTime.h"
#include "platform/os/SystemInfo.h"
#include "platform/os/TextResources.h"
#include "platform/runtime/Engine.h"

namespace vexlo::platform::online {

// Calls act on the store or on nothing right away, but their callbacks go through Later into
// answers_, and Tick runs them afterwards, so a caller never gets its answer inside its own call.
// Signing in is itself such an answer, and ReportScore refuses scores until it has run. The
// screens are built directly from what the store holds at that moment. The engine and the store
// are kept by reference and must outlive this object.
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
    // The callback gets an empty list; one that was not given is queued all the same and skipped
    // when its turn comes.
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

// The score is recorded at once and only the answer waits, so a report is in the store even if its
// callback never runs. A report made in the same frame as Authenticate is still refused, since
// authenticated_ turns true in the next Tick. Zero is a valid score; a negative one answers false
// without reaching the store.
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

namespace {

// A report's ISO date in the player's form (the language texts' "dateForm" and "months"); the
// stored text itself when it is not a date.
std::string ShownDate(const TextResources& words, const std::string& iso) {
    const std::optional<LocalDateTime> date = LocalDateTime::ParseIso(iso);
    if (!date) return iso;
    return date->FormatPattern(words.Word("dateForm"), words.Word("months"));
}

}  // namespace

void LocalLeaderboard::ShowLeaderboardUI() {
    const TextResources& words = engine_.texts;
    // Null until this board has a report; the page then shows a best of 0 and no rows.
    const LeaderboardStore::Board* board = store_.Find(boardId_);
    const std::int64_t best = board ? board->best : 0;
    LeaderboardScreen::Page page;
    page.title = words.Word("lbTitle");
    page.name = playerName_.empty() ? words.Word("lbYou") : playerName_;
    page.score = std::to_string(best);
    page.scoreCaption = words.Word(best == 1 ? "lbSolvedOne" : "lbSolved", std::to_string(best));
    page.listTitle = words.Word("lbRecent");
    page.empty = words.Word("lbNoScore");
    if (board) {
        for (const auto& r : board->recent) {
            page.rows.push_back({ShownDate(words, r.date), std::to_string(r.score)});
        }
    }
    LeaderboardScreen::Show(engine_, page);
}

void LocalLeaderboard::ShowAchievementsUI() {
    LeaderboardScreen::Page page;
    page.title = engine_.texts.Word("lbAchievements");
    page.empty = engine_.texts.Word("lbNoAchievements");
    LeaderboardScreen::Show(engine_, page);
}

void LocalLeaderboard::Tick() {
    store_.SaveIfDue(engine_.time.unscaledTime);
    // Answers given during this pass wait for the next frame.
    std::deque<std::function<void()>> due;
    // Swapping empties answers_ before the calls, so a callback may call this service again
    // without changing the queue being walked. With one sign-in answer queued whose callback
    // reports a score, this pass runs one answer and the next pass runs the report's.
    due.swap(answers_);
    for (auto& answer : due) answer();
}

}  // namespace vexlo::platform::online

// One-time loading of saved progress.
#include "state/GameManager.h"

#include <string>

#include "levels/PackBand.h"
#include "platform/online/Leaderboard.h"
#include "platform/os/Log.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/runtime/Engine.h"
#include "state/Const.h"
#include "state/GameData.h"
#include "state/PrefKeys.h"

namespace vexlo::state {

namespace {

// Fills the game record from the preferences once per engine and reports the won-level total to
// the leaderboard. init first drops marks that belong to replaced levels, then reads what is left
// into GameData. Sign-in runs separately: initGameCenter asks, HandleAuthenticated notes the
// success, and submitGameCenter sends bestScore from then on. Clearing inited here matters because
// GameData also starts empty with the next engine, and init would otherwise return early and leave
// it so.
[[maybe_unused]] const bool kResetWithEngine =
    platform::Engine::AddStaticReset([] { GameManager::inited = false; });

// A pack whose levels changed since the progress was saved: the solved marks and best moves
// under its keys belong to other boards, so they go. The frontier stays: every level the
// player could open stays open.
void DropProgressOfChangedPack(platform::PlayerPrefs& prefs, int pack) {
    const levels::PackBand& band = levels::kShippedPacks[static_cast<std::size_t>(pack)];
    const std::string key = PrefKeys::PackVersion(pack);
    // A missing key reads as version 1, so a pack still at version 1 returns below without
    // touching anything.
    const int saved = prefs.GetInt(key, 1);
    if (saved == band.version) return;
    int dropped = 0;
    for (int level = 0; level < GameData::totalLevel[static_cast<std::size_t>(pack)]; ++level) {
        for (const std::string& k :
             {PrefKeys::LevelWon(pack, level), PrefKeys::BestMoves(pack, level)}) {
            if (!prefs.HasKey(k)) continue;
            prefs.DeleteKey(k);
            ++dropped;
        }
    }
    // Stored even when nothing was dropped, so that marks won from now on count as belonging to
    // these levels and survive the next start.
    prefs.SetInt(key, band.version);
    if (dropped > 0)
        platform::Log::Info("pack " + std::to_string(pack) + " has new levels (version " +
                            std::to_string(saved) + " to " + std::to_string(band.version) +
                            "): its solved marks and best moves were for the old ones, " +
                            std::to_string(dropped) + " values dropped");
}

}  // namespace

GameManager& GameManager::getInstance() {
    static GameManager instance;
    return instance;
}

void GameManager::init(platform::PlayerPrefs& prefs,
                       const std::function<void()>& initLocalization) {
    if (inited) return;
    if (initLocalization) initLocalization();
    // Has to come before the level states are read: a dropped mark then reads as 0 and stays out
    // of bestScore.
    for (int i = 0; i < GameData::kPackCount; ++i) DropProgressOfChangedPack(prefs, i);
    GameData& data = GameData::getInstance();
    data.levelStates.clear();
    for (int i = 0; i < GameData::kPackCount; ++i) {
        auto& states = data.levelStates.emplace_back();
        for (int j = 0; j < GameData::totalLevel[static_cast<std::size_t>(i)]; ++j)
            states.push_back(prefs.GetInt(PrefKeys::LevelWon(i, j), 0));
    }
    // Needs levelStates complete, since the total is counted from it and is not stored under a key
    // of its own.
    data.RecountBestScore();
    data.levelPass.clear();
    for (int i = 0; i < GameData::kPackCount; ++i)
        data.levelPass.push_back(prefs.GetInt(PrefKeys::LevelPassed(i), 0));
    const int stored = prefs.GetInt(PrefKeys::kTipRemain, PrefKeys::kDefaultTips);
    data.tipRemain = GameData::ClampTips(stored);
    // A stored 12000 becomes 9999 and -5 becomes 0. The corrected balance is written back, so the
    // next load finds it in range.
    if (data.tipRemain != stored) {
        platform::Log::Warning("Stored tip balance " + std::to_string(stored) +
                               " is outside 0 to " + std::to_string(GameData::kMaxTips) +
                               "; it is now " + std::to_string(data.tipRemain));
        prefs.SetInt(PrefKeys::kTipRemain, data.tipRemain);
    }
    // Set last: if a step above throws, a later call loads again, and the clear() calls keep that
    // second pass from appending to a half-filled record.
    inited = true;
}

void GameManager::initGameCenter(platform::online::Leaderboard* leaderboard) {
    if (!leaderboard) return;
    // The callback keeps the raw pointer, so the leaderboard has to live until the answer arrives
    // or the callback is discarded. The manager itself is a static object.
    leaderboard->Authenticate(
        [this, leaderboard](bool success) { HandleAuthenticated(success, *leaderboard); });
}

void GameManager::HandleAuthenticated(bool success, platform::online::Leaderboard& leaderboard) {
    if (!success) return;
    leaderboard.LoadFriends({});
    leaderboard.LoadAchievements({});
    leaderboard.LoadAchievementDescriptions({});
    // Must precede the submit, which returns at once while isAuthored is false. This first report
    // sends the total loaded from earlier sessions.
    isAuthored = true;
    submitGameCenter(&leaderboard);
}

void GameManager::submitGameCenter(platform::online::Leaderboard* leaderboard) {
    if (!isAuthored) return;
    platform::Log::Info("submitting score...");
    ReportScore(leaderboard, Const::LEADER_BOARD_ID, GameData::getInstance().bestScore);
}

void GameManager::ReportScore(platform::online::Leaderboard* leaderboard,
                              const std::string& leaderboardId, std::int64_t score) {
    platform::Log::Info("submitting score to GC...");
    // isAuthored only remembers that a sign-in once succeeded, so the service is asked again here
    // for its present state. The null check comes first because submitGameCenter passes its
    // pointer on unchecked.
    if (leaderboard && leaderboard->IsAuthenticated())
        leaderboard->ReportScore(score, leaderboardId, {});
}

void GameManager::ShowLeaderboard(platform::online::Leaderboard* leaderboard) {
    platform::Log::Info("showLeaderboard");
    if (leaderboard && leaderboard->IsAuthenticated()) leaderboard->ShowLeaderboardUI();
}

void GameManager::ReportProgress(platform::online::Leaderboard* leaderboard,
                                 const std::string& achievementId, double progress) {
    if (leaderboard && leaderboard->IsAuthenticated())
        leaderboard->ReportProgress(achievementId, progress, {});
}

void GameManager::ShowAchievements(platform::online::Leaderboard* leaderboard) {
    if (leaderboard && leaderboard->IsAuthenticated()) leaderboard->ShowAchievementsUI();
}

}  // namespace vexlo::state

// The game record's flags, language query and progress bookkeeping.
#include "state/GameData.h"

#include <algorithm>

#include "platform/os/Log.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/os/SystemInfo.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Behaviour.h"
#include "state/PrefKeys.h"
#include "state/RefreshableView.h"

namespace vexlo::state {

namespace {

// Keeps the one game record in step with the stored preferences. RecordWin and AddTips change the
// record and write the matching keys in the same call. RecordWin counts on the progress vectors
// that GameManager::init fills. The reset registered here replaces the record's contents when the
// engine goes.
[[maybe_unused]] const bool kResetWithEngine =
    platform::Engine::AddStaticReset(&GameData::ResetForNextEngine);

}  // namespace

GameData& GameData::getInstance() {
    static GameData instance;
    return instance;
}

void GameData::ResetForNextEngine() {
    // Assigns over the same object, so references from getInstance stay valid. The assignment does
    // not reach difficulty, which is static and is reset by itself.
    getInstance() = GameData();
    difficulty = 0;
}

void GameData::resetData() {
    isLock.Clear();
    isWin = false;
    isOver = false;
}

int GameData::GetSystemLaguage(platform::PlayerPrefs& prefs, const platform::SystemInfo& system) {
    if (prefs.HasKey(PrefKeys::kLanguageIndex)) return prefs.GetInt(PrefKeys::kLanguageIndex, 0);
    const int index = system.GetSystemLanguage() == platform::SystemLanguage::Vietnamese ? 1 : 0;
    prefs.SetInt(PrefKeys::kLanguageIndex, index);
    return index;
}

std::int32_t GameData::ClampTips(std::int64_t tips) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(tips, 0, kMaxTips));
}

void GameData::AddTips(platform::PlayerPrefs& prefs, int delta) {
    // The sum is made in 64 bits so it cannot overflow before the clamp: 2 tips with a delta of -5
    // give -3, kept as 0.
    tipRemain = ClampTips(std::int64_t{tipRemain} + delta);
    prefs.SetInt(PrefKeys::kTipRemain, tipRemain);
    if (auto* view = dynamic_cast<RefreshableView*>(main.get())) view->refreshView();
}

void GameData::RecordWin(platform::PlayerPrefs& prefs, int pack, int level) {
    if (isTesting) {
        platform::Log::Info("Test level: no progress stored");
        return;
    }
    if (pack < 0 || pack >= kPackCount || level < 0 || level >= totalLevel[pack]) {
        platform::Log::Warning("Win of pack " + std::to_string(pack) + " level " +
                               std::to_string(level) + " is outside the packs; not recorded");
        return;
    }
    const auto p = static_cast<std::size_t>(pack);
    if (levelStates.size() != kPackCount || levelPass.size() != kPackCount) {
        platform::Log::Warning("Progress was not loaded; the win is stored but not counted");
    }
    // Winning level 4 with the frontier at 3 moves it to 5; replaying level 2 then leaves it at 5.
    if (p < levelPass.size() && level >= levelPass[p]) {
        levelPass[p] = level + 1;
        prefs.SetInt(PrefKeys::LevelPassed(pack), level + 1);
    }
    if (p < levelStates.size() && static_cast<std::size_t>(level) < levelStates[p].size())
        levelStates[p][static_cast<std::size_t>(level)] = 1;
    prefs.SetInt(PrefKeys::LevelWon(pack, level), 1);
    // A full recount instead of an increment, so winning the same level twice counts once.
    RecountBestScore();
}

void GameData::RecountBestScore() {
    std::int32_t count = 0;
    for (const auto& pack : levelStates)
        for (std::int32_t v : pack) count += v == 1 ? 1 : 0;
    bestScore = count;
}

}  // namespace vexlo::state

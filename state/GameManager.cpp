// One-time loading of saved progress.
#include "state/GameManager.h"

#include "state/GameData.h"
#include "state/PrefKeys.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/runtime/Engine.h"

namespace vexlo::state {

namespace {

[[maybe_unused]] const bool kResetWithEngine =
    (platform::Engine::AddStaticReset([] { GameManager::inited = false; }), true);

}  // namespace

GameManager& GameManager::getInstance() {
    static GameManager instance;
    return instance;
}

void GameManager::init(platform::PlayerPrefs& prefs, const std::function<void()>& initLocalization) {
    if (inited) return;
    if (initLocalization) initLocalization();
    GameData& data = GameData::getInstance();
    data.levelStates.clear();
    for (int i = 0; i < GameData::kPackCount; ++i) {
        auto& states = data.levelStates.emplace_back();
        for (int j = 0; j < GameData::totalLevel[static_cast<std::size_t>(i)]; ++j)
            states.push_back(prefs.GetInt(PrefKeys::LevelWon(i, j), 0));
    }
    data.RecountBestScore();
    data.levelPass.clear();
    for (int i = 0; i < GameData::kPackCount; ++i)
        data.levelPass.push_back(prefs.GetInt(PrefKeys::LevelPassed(i), 0));
    data.tipRemain = prefs.GetInt(PrefKeys::kTipRemain, PrefKeys::kDefaultTips);
    inited = true;
}

}  // namespace vexlo::state

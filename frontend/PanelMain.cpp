// The main menu so far: fade in, the level selection beside it, start and language.
#include "frontend/PanelMain.h"

#include "flow/LevelMenu.h"
#include "flow/ManagerStateGame.h"
#include "flow/MaskFade.h"
#include "frontend/Localization.h"
#include "frontend/SoundManager.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/RectTransform.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/PrefKeys.h"

namespace vexlo::frontend {

using platform::GameObject;
using platform::Vector3;
using state::GameData;

void PanelMain::Start() {
    platform::Engine& e = engine();
    state::GameManager::getInstance().init(e.prefs);
    fadeOut();
    const GameObject* menu = all_mainMenu.get();
    const GameObject* frame = menu ? menu->parent() : nullptr;
    if (const auto* rect = frame ? frame->GetComponent<platform::RectTransform>() : nullptr) {
        corners = rect->GetLocalCorners();
        moveX = corners[3].x - corners[0].x;
    }
    ShowLanguageIcon(e.prefs.GetInt(state::PrefKeys::kLanguageIndex, 0));
    if (!all_level) e.scenes.LoadScene(flow::LevelMenu::kSceneName, platform::LoadSceneMode::Additive);
}

void PanelMain::fadeOut() {
    flow::MaskFade::fadeOut(*this, mask, false);
}

void PanelMain::ShowLanguageIcon(int index) {
    platform::Image* icon = languageButtonImage.get();
    if (!icon) return;
    const bool known = index >= 0 && static_cast<std::size_t>(index) < listIconLanguage.size();
    icon->SetEnabled(known);
    if (known) icon->sprite = listIconLanguage[static_cast<std::size_t>(index)];
}

void PanelMain::OnClick(GameObject& g) {
    if (GameData::getInstance().isLock) return;
    if (g.name == "btnStart") {
        SoundManager::Play("click");
        StartGame();
    } else if (g.name == "LanguageButton") {
        SoundManager::Play("click");
        platform::PlayerPrefs& prefs = engine().prefs;
        const int index = prefs.GetInt(state::PrefKeys::kLanguageIndex, 0) == 0 ? 1 : 0;
        prefs.SetInt(state::PrefKeys::kLanguageIndex, index);
        ShowLanguageIcon(index);
        if (Localization* l = Localization::Instance()) l->SetLanguage(index);
    }
}

void PanelMain::StartGame() {
    all_level = engine().scenes.Find("all_level");
    GameObject* level = all_level.get();
    GameObject* menu = all_mainMenu.get();
    if (!level || !menu) return;
    level->root().SetActive(true);
    GameData::getInstance().isLock = true;
    if (GameObject* parent = level->parent()) {
        if (auto* select = parent->GetComponent<flow::LevelMenu>()) select->refreshLevel();
    }
    MoveTo(level, {.position = Vector3{0, level->transform().localPosition.y, 0},
                   .islocal = true,
                   .time = kSlideSeconds,
                   .easetype = platform::EaseType::Linear,
                   .onComplete = [] {
                       GameData::getInstance().currentScene = 1;
                       flow::ManagerStateGame::CurrentState =
                           flow::ManagerStateGame::GameState::LevelSelection;
                   }});
    MoveTo(menu, {.position = Vector3{-moveX, menu->transform().localPosition.y, 0},
                  .islocal = true,
                  .time = kSlideSeconds,
                  .easetype = platform::EaseType::Linear});
}

}  // namespace vexlo::frontend

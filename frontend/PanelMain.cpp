// The main menu: fade in, the level selection beside it, start, settings, information, links.
#include "frontend/PanelMain.h"

#include "flow/LevelMenu.h"
#include "flow/ManagerStateGame.h"
#include "flow/MaskFade.h"
#include "flow/NotificationController.h"
#include "flow/ServiceLinks.h"
#include "flow/SlideRoot.h"
#include "frontend/Localization.h"
#include "frontend/PopUp.h"
#include "frontend/SoundManager.h"
#include "frontend/StartSplash.h"
#include "frontend/StoreLink.h"
#include "platform/os/Log.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/TweenArgs.h"
#include "platform/ui/RectTransform.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/PrefKeys.h"

namespace vexlo::frontend {

using platform::GameObject;
using platform::Vector3;
using state::GameData;
using state::PrefKeys;

namespace {

// Drives the menu from named button presses, toggle reports and popup handlers, with the sound
// service and the stored preferences kept in step. Start prepares the screen, wires the buttons
// and brings in the level scene; after that OnClick and OnToggle route events by object name.
// isOpenSetting and the input token change together in ShowOrHideSettingPopup, while the
// information popup relies on its own active state and closingInfo_. StartGame can only slide once
// the level scene's objects can be found, so an early press changes nothing on screen.
constexpr Vector3 kCollapsed{0, 1, 1};
constexpr Vector3 kOpen{1, 1, 1};

// Wires a button of the menu to one of its handlers.
void Wire(const platform::Handle<platform::Button>& button, PanelMain& menu,
          void (PanelMain::*handler)()) {
    platform::Button* b = button.get();
    if (!b) return;
    const platform::Handle<PanelMain> self(menu);
    // The listener holds a handle and not a raw pointer, so a press that arrives after the menu is
    // gone finds nothing and is dropped.
    b->onClick.AddListener([self, handler] {
        if (PanelMain* m = self.get()) (m->*handler)();
    });
}

}  // namespace

void PanelMain::Start() {
    platform::Engine& e = engine();
    state::GameManager::getInstance().init(e.prefs);
    if (StartSplash::handingOver) {
        // The splash fades away over the menu instead: no black in between.
        if (platform::Image* m = mask.get()) m->gameObject().SetActive(false);
    } else {
        fadeOut();
    }
    MeasureScreen();
    // A change reported here is how a stored "off" stops the music that started by itself.
    if (const SoundManager* sound = SoundManager::Instance.get()) {
        if (platform::Toggle* t = toggleMusic.get()) t->SetIsOn(!sound->IsPlayBGM());
        if (platform::Toggle* t = toggleSFX.get()) t->SetIsOn(!sound->IsPlaySFX());
    }
    SetUpButtons();
    HideUnsetLinks();
    // Additive loading leaves the menu's own scene in place; a level object already assigned means
    // there is nothing to load.
    if (!all_level)
        e.scenes.LoadScene(flow::LevelMenu::kSceneName, platform::LoadSceneMode::Additive);
    platform::Log::Info("Main menu shown");
    if (flow::NotificationController* n = flow::NotificationController::Instance())
        n->ShowNotSaving(e.prefs);
}

void PanelMain::SetUpButtons() {
    Wire(btnSetting, *this, &PanelMain::OnSettingBtnClicked);
    Wire(btnInfo, *this, &PanelMain::OnInfoBtnClicked);
    Wire(btnCloseInfoPopup, *this, &PanelMain::OnCloseInfoPopupClicked);
    if (GameObject* info = infoPopupTransform.get()) {
        if (auto* modal = info->GetComponent<PopUp>()) {
            const platform::Handle<PanelMain> self(this);
            // The back key takes the same path as the close button, so both get the click, the
            // shrink and the closingInfo_ guard.
            modal->onBack = [self] {
                if (PanelMain* m = self.get()) m->OnCloseInfoPopupClicked();
            };
        }
    }
    // Must agree with isOpenSetting starting false: the first toggle then grows the popup from
    // zero width at full height.
    if (GameObject* popup = settingPopupTransform.get()) popup->transform().localScale = kCollapsed;
    ShowLanguageIcon(engine().prefs.GetInt(PrefKeys::kLanguageIndex, 0));
}

void PanelMain::HideUnsetLinks() {
    const std::pair<const char*, const std::string*> links[] = {{"btnMore", &linkMoreGame},
                                                                {"btnReview", &linkReviewGame}};
    for (const auto& [name, link] : links) {
        if (!link->empty()) continue;
        if (GameObject* button = engine().scenes.Find(name)) button->SetActive(false);
    }
}

void PanelMain::fadeOut() {
    flow::MaskFade::fadeOut(*this, mask, false);
}

void PanelMain::ShowLanguageIcon(int index) {
    platform::Image* icon = languageButtonImage.get();
    if (!icon) return;
    // An index outside the list turns the icon off instead of reading past the end: with two
    // sprites, 0 and 1 are shown, while -1 or 2 disable the image.
    const bool known = index >= 0 && static_cast<std::size_t>(index) < listIconLanguage.size();
    icon->SetEnabled(known);
    if (known) icon->sprite = listIconLanguage[static_cast<std::size_t>(index)];
}

void PanelMain::OnClick(GameObject& g) {
    // The settings popup holds the input while open; its own button still works.
    const bool settingsButton = isOpenSetting && g.name == "LanguageButton";
    if (GameData::getInstance().isLock && !settingsButton) return;
    platform::Application& app = engine().application;
    if (g.name == "btnStart") {
        SoundManager::Play("click");
        CloseSettingsIfOpen();
        StartGame();
    } else if (g.name == "btnMore") {
        StoreLink::Open(app, "btnMore", linkMoreGame);
    } else if (g.name == "btnReview") {
        SoundManager::Play("click");
        StoreLink::Open(app, "btnReview", linkReviewGame);
    } else if (g.name == "btnShop") {
        SoundManager::Play("click");
        CloseSettingsIfOpen();
        flow::ServiceLinks::ShowStore();
    } else if (g.name == "btnGC") {
        SoundManager::Play("click");
        flow::ServiceLinks::ShowLeaderboard(engine());
    } else if (g.name == "LanguageButton") {
        SoundManager::Play("click");
        SwitchLanguage();
    }
}

void PanelMain::SwitchLanguage() {
    platform::PlayerPrefs& prefs = engine().prefs;
    // Only 0 leads to 1; every other stored value goes back to 0, so an unexpected 5 is repaired
    // by one press.
    const int index = prefs.GetInt(PrefKeys::kLanguageIndex, 0) == 0 ? 1 : 0;
    prefs.SetInt(PrefKeys::kLanguageIndex, index);
    ShowLanguageIcon(index);
    // The choice is already stored by now, so it is kept even when no Localization exists to apply
    // it.
    if (Localization* l = Localization::Existing()) l->SetLanguage(index);
}

void PanelMain::OnToggle(platform::Toggle& toggle) {
    SoundManager* sound = SoundManager::Instance.get();
    platform::PlayerPrefs& prefs = engine().prefs;
    // The toggles are inverted: ticked means off. The preferences use the same sense, 1 for off,
    // which is what SoundManager::Start reads back.
    const bool ticked = toggle.isOn();
    const std::string& name = toggle.gameObject().name;
    if (name == "ToggleMusic") {
        if (sound) {
            // The switch has to be set before PlayBGM, which returns at once while music is off.
            sound->TurnOnBGM(!ticked);
            if (ticked) {
                sound->StopBGM();
            } else {
                sound->PlayBGM();
            }
        }
        // Stored outside the check for the service, so the setting survives even when there is no
        // sound service.
        prefs.SetInt(PrefKeys::kSound, ticked ? 1 : 0);
        platform::Log::Info(ticked ? "Music off" : "Music on");
    } else if (name == "ToggleSfx") {
        if (sound) sound->TurnOnSFX(!ticked);
        prefs.SetInt(PrefKeys::kSfx, ticked ? 1 : 0);
        platform::Log::Info(ticked ? "Sound effects off" : "Sound effects on");
        // Follows the new setting: heard when effects come back on, not when they go off.
        if (sfxInited) SoundManager::Play("click");
        // The first report passes without a click, such as the one Start causes when it restores a
        // stored "off"; later ones may click.
        sfxInited = true;
    }
}

void PanelMain::OnSettingBtnClicked() {
    SoundManager::Play("click");
    ShowOrHideSettingPopup();
}

void PanelMain::ShowOrHideSettingPopup() {
    if (GameObject* popup = settingPopupTransform.get()) {
        // The target is chosen from the state before the flip below: open shrinks to zero width,
        // closed grows to full size.
        ScaleTo(popup, {.scale = isOpenSetting ? kCollapsed : kOpen, .time = kPopupSeconds});
    }
    isOpenSetting = !isOpenSetting;
    if (GameObject* dim = settingsDim.get()) dim->SetActive(isOpenSetting);
    if (!isOpenSetting) {
        // The input is given back as soon as the shrink starts, not when it ends.
        settingsInput_.Release();
        return;
    }
    const platform::Handle<PanelMain> self(this);
    // The token is kept in a member because the hold must last until the popup closes. The back
    // key ends in CloseSettingsPopup, which plays the click and toggles.
    settingsInput_ = flow::InputStack::Shared().Take({.name = "settings popup", .onBack = [self] {
                                                          if (PanelMain* m = self.get())
                                                              m->CloseSettingsPopup();
                                                      }});
}

void PanelMain::CloseSettingsPopup() {
    // The handler is a toggle, so without this test a close request on a closed popup would open
    // it.
    if (isOpenSetting) OnSettingBtnClicked();
}

void PanelMain::CloseSettingsIfOpen() {
    // Toggles directly instead of through OnSettingBtnClicked, because the callers have already
    // played the click.
    if (isOpenSetting) ShowOrHideSettingPopup();
}

void PanelMain::OnInfoBtnClicked() {
    GameObject* popup = infoPopupTransform.get();
    // The object stays active while it shrinks, so a press during the closing animation is ignored
    // too.
    if (!popup || popup->activeSelf()) return;
    SoundManager::Play("click");
    closingInfo_ = false;
    // Zeroed before activation so that the popup is not shown at an earlier scale before the tween
    // begins. Activation also enables its PopUp guard, if it has one, which takes the input.
    popup->transform().localScale = {0, 0, 0};
    popup->SetActive(true);
    ScaleTo(popup, {.scale = kOpen, .time = kPopupSeconds});
}

void PanelMain::OnCloseInfoPopupClicked() {
    GameObject* popup = infoPopupTransform.get();
    // closingInfo_ rejects a second close during the 0.4 s shrink, which would otherwise repeat
    // the click and start another tween.
    if (!popup || !popup->activeSelf() || closingInfo_) return;
    closingInfo_ = true;
    SoundManager::Play("click");
    const platform::Handle<GameObject> shown(popup);
    ScaleTo(popup, {.scale = Vector3{0, 0, 0},
                    .islocal = true,
                    .time = kPopupSeconds,
                    .easetype = platform::EaseType::EaseInBack,
                    .onComplete = [shown, self = platform::Handle<PanelMain>(this)] {
                        // The two handles are checked separately, so the popup is hidden even if
                        // the menu has gone. Deactivating it disables its PopUp, which releases
                        // the input only now, after the shrink.
                        if (PanelMain* m = self.get()) m->closingInfo_ = false;
                        if (GameObject* p = shown.get()) p->SetActive(false);
                    }});
}

void PanelMain::MeasureScreen() {
    // Span also fills corners. Without a positive width moveX keeps its last value; with corner x
    // values of 0 and 720 it becomes 720.
    if (flow::SlideRoot::Span(all_mainMenu.get(), &corners).x > 0)
        moveX = corners[3].x - corners[0].x;
}

void PanelMain::StartGame() {
    // Looked up on each press, since the level scene is loaded separately from the menu. If either
    // screen is missing, the method leaves before anything moves.
    all_level = engine().scenes.Find("all_level");
    GameObject* level = all_level.get();
    GameObject* menu = all_mainMenu.get();
    if (!level || !menu) return;
    level->root().SetActive(true);
    if (GameObject* parent = level->parent()) {
        // Refreshed before the slide starts, so the screen does not come into view with its
        // earlier content.
        if (auto* select = parent->GetComponent<flow::LevelMenu>()) select->refreshLevel();
    }
    // The slides hold the input until they end; the back key meanwhile acts on the menu.
    flow::SlideRoot* levelSlide = flow::SlideRoot::Of(level);
    levelSlide->SlideTo({.to = {0, levelSlide->place().y}, .time = kSlideSeconds, .onComplete = [] {
                             // The scene number and state change only when the slide ends; for its
                             // 0.5 s other code still sees the old values.
                             GameData::getInstance().currentScene = 1;
                             flow::ManagerStateGame::CurrentState =
                                 flow::ManagerStateGame::GameState::LevelSelection;
                         }});
    flow::SlideRoot* menuSlide = flow::SlideRoot::Of(menu);
    // Runs for the same time as the level slide so the two screens move together, each keeping its
    // own y. Only the level slide reports completion.
    menuSlide->SlideTo({.to = {-1, menuSlide->place().y}, .time = kSlideSeconds});
}

}  // namespace vexlo::frontend

// The main menu's controller, on the parent of `all_mainMenu`. On its first frame it loads the
// saved progress once, fades in from black, measures the slide distance, sets the music and
// effects toggles from the sound service (a stored "off" reaches the sound through them), wires
// its popup buttons and loads the level selection beside itself. "btnStart" slides the menu out
// to the left while the level selection slides in; a settings popup (music, effects, language)
// grows from the settings button and an information popup opens over the menu; "btnMore" and
// "btnReview" open the store links of the build (hidden when the build has none), "btnShop" the
// tips panel and "btnGC" the leaderboard. The menu buttons do nothing while GameData.isLock is
// set. Both popups dim the menu behind them, hold the input (flow::InputStack) and close by
// their close button, a tap on the dimmed menu and the back key; the settings popup's own
// language button works while it holds the input. The slide to
// the level selection goes through the screens' SlideRoot. Depends on flow/ (LevelMenu,
// ManagerStateGame, MaskFade, ServiceLinks, SlideRoot, InputStack), PopUp, Localization,
// SoundManager and StoreLink.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "flow/InputStack.h"
#include "platform/math/Vector3.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace vexlo::frontend {

class PanelMain : public platform::Clonable<PanelMain> {
  public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kPopupSeconds = 0.4f;

    static inline platform::Handle<PanelMain> Instance;

    platform::Handle<platform::GameObject> all_mainMenu;
    platform::Handle<platform::Button> btnSetting;
    platform::Handle<platform::GameObject> settingPopupTransform;  // opens by its width, 0 to 1
    platform::Handle<platform::GameObject> settingsDim;  // the dimmed menu behind it, while open
    platform::Handle<platform::Toggle> toggleMusic;      // "ToggleMusic": ticked is music off
    platform::Handle<platform::Toggle> toggleSFX;        // "ToggleSfx": ticked is effects off
    platform::Handle<platform::Image> mask;
    platform::Handle<platform::Button> btnInfo;
    platform::Handle<platform::GameObject> infoPopupTransform;
    platform::Handle<platform::Button> btnCloseInfoPopup;
    std::vector<platform::Sprite> listIconLanguage;  // by language index
    platform::Handle<platform::Image> languageButtonImage;
    std::string linkMoreGame;    // the maker's other games
    std::string linkReviewGame;  // this game's store page
    platform::Handle<platform::GameObject> all_level;
    bool isOpenSetting = false;
    std::array<platform::Vector3, 4> corners{};
    float moveX = 0;
    bool sfxInited = false;  // the effects toggle has reported a change

    platform::GameObject* All_MainMenu() const { return all_mainMenu.get(); }
    // The menu buttons, by the pressed object's name.
    void OnClick(platform::GameObject& g);
    // The two setting toggles, by the toggle object's name.
    void OnToggle(platform::Toggle& toggle);
    void OnSettingBtnClicked();
    void OnInfoBtnClicked();
    void OnCloseInfoPopupClicked();
    void ShowOrHideSettingPopup();
    // Its close button, a tap beside it and the back key: closes it when open.
    void CloseSettingsPopup();
    void fadeOut();

  protected:
    void Awake() override { Instance = this; }
    void Start() override;
    // The window may have changed shape: moveX follows the slide component's span.
    void Update() override { MeasureScreen(); }

  private:
    void MeasureScreen();
    void ShowLanguageIcon(int index);
    void StartGame();
    void SwitchLanguage();
    void SetUpButtons();
    void CloseSettingsIfOpen();
    // Hides the link buttons the build gives no address for.
    void HideUnsetLinks();

    flow::InputStack::Token settingsInput_;  // while the settings popup is open
    bool closingInfo_ = false;               // the information popup shrinks
};

}  // namespace vexlo::frontend

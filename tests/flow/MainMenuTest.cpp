// The main menu on its real scene: the settings toggles against the stored settings and the
// music, the effects' click, the settings popup and the information popup with its modal guard,
// the language switch retranslating every shown text, the store links (checked, opened without a
// shell, left out of the menu when the build has none) and the two service buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/FlowRig.h"
#include "flow/InputStack.h"
#include "frontend/Localization.h"
#include "frontend/PanelMain.h"
#include "frontend/SoundManager.h"
#include "frontend/TextLocalizer.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/os/Application.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/ui/Toggle.h"
#include "scenes/ServiceObjects.h"

namespace vexlo::flow {
namespace {

using frontend::PanelMain;
using frontend::SoundManager;
using testing::FlowRig;

struct MenuRig : FlowRig {
    std::vector<std::vector<std::string>> opened;

    // The stored settings are written before the menu opens.
    explicit MenuRig(int soundOff = -1, int sfxOff = -1) {
        if (soundOff >= 0) engine->prefs.SetInt("sound", soundOff);
        if (sfxOff >= 0) engine->prefs.SetInt("sfx", sfxOff);
        engine->application.SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv);
            return true;
        });
        OpenMenus();
    }
    PanelMain& Menu() { return *PanelMain::Instance; }
    SoundManager& Sound() { return *SoundManager::Instance; }
    bool Ticked(const char* name) { return Find(name)->GetComponent<platform::Toggle>()->isOn(); }
    long Clicks() { return device.Count(Sound().clickAudioClip); }
    void OpenSettings() {
        Tap("btnSetting");
        Seconds(0.5);
    }
    // Gives the menu a link and shows its button (the build used for tests has none).
    void Link(const char* button, std::string url) {
        (std::string(button) == "btnMore" ? Menu().linkMoreGame : Menu().linkReviewGame) =
            std::move(url);
        Find(button)->SetActive(true);
        engine.Frames(1);
    }
};

TEST(MainMenu, FirstStartHasBothTogglesOffAndTheMusicPlaying) {
    MenuRig rig;
    EXPECT_FALSE(rig.Ticked("ToggleMusic"));
    EXPECT_FALSE(rig.Ticked("ToggleSfx"));
    EXPECT_TRUE(rig.Sound().BGM->isPlaying());
    EXPECT_TRUE(rig.Menu().languageButtonImage->enabled());
    EXPECT_EQ(rig.Menu().languageButtonImage->sprite.name, "flag_en");
}

TEST(MainMenu, StoredOffSettingsTickTheTogglesAndStopTheMusic) {
    MenuRig rig(1, 1);
    EXPECT_TRUE(rig.Ticked("ToggleMusic"));
    EXPECT_TRUE(rig.Ticked("ToggleSfx"));
    EXPECT_FALSE(rig.Sound().IsPlayBGM());
    EXPECT_FALSE(rig.Sound().BGM->isPlaying());
    EXPECT_FALSE(rig.Sound().IsPlaySFX());
    EXPECT_TRUE(rig.Menu().sfxInited);
}

TEST(MainMenu, TheMusicToggleStopsAndRestartsTheMusicAndStoresIt) {
    MenuRig rig;
    rig.OpenSettings();
    const long clicks = rig.Clicks();
    rig.Tap("ToggleMusic");
    EXPECT_FALSE(rig.Sound().BGM->isPlaying());
    EXPECT_EQ(rig.engine->prefs.GetInt("sound", -1), 1);
    EXPECT_EQ(rig.Clicks(), clicks);  // the music toggle plays no click
    rig.Sound().BGM->SetVolume(0.1f);
    rig.Tap("ToggleMusic");
    EXPECT_TRUE(rig.Sound().BGM->isPlaying());
    EXPECT_FLOAT_EQ(rig.Sound().BGM->volume(), SoundManager::kMusicVolume);
    EXPECT_EQ(rig.engine->prefs.GetInt("sound", -1), 0);
}

TEST(MainMenu, TheEffectsClickFollowsTheNewSettingButNotOnTheFirstChange) {
    MenuRig rig;
    rig.OpenSettings();
    long clicks = rig.Clicks();
    rig.Tap("ToggleSfx");  // off, the first change: silent
    EXPECT_EQ(rig.Clicks(), clicks);
    EXPECT_EQ(rig.engine->prefs.GetInt("sfx", -1), 1);
    rig.Tap("ToggleSfx");  // on again: heard
    EXPECT_EQ(rig.Clicks(), clicks + 1);
    clicks = rig.Clicks();
    rig.Tap("ToggleSfx");  // off: silent
    EXPECT_EQ(rig.Clicks(), clicks);
}

// The settings popup dims the menu: a tap on the menu (here where the start button is) closes
// it and starts nothing; so do its close button and the back key.
TEST(MainMenu, TheSettingsPopupGrowsByItsWidthAndATapBesideItClosesIt) {
    MenuRig rig;
    platform::GameObject* popup = rig.Menu().settingPopupTransform.get();
    EXPECT_FLOAT_EQ(popup->transform().localScale.x, 0);
    EXPECT_FLOAT_EQ(popup->transform().localScale.y, 1);
    rig.Tap("LanguageButton");  // folded away: nothing there to press
    EXPECT_EQ(rig.engine->prefs.GetInt("LanguageIndex", 0), 0);
    for (const char* closer : {"btnStart", "btnCloseSettings"}) {
        rig.OpenSettings();
        EXPECT_TRUE(rig.Menu().isOpenSetting);
        EXPECT_TRUE(rig.Find("settingsDim")->activeSelf());
        EXPECT_TRUE(state::GameData::getInstance().isLock);
        EXPECT_FLOAT_EQ(popup->transform().localScale.x, 1);
        rig.Tap(closer);
        EXPECT_FALSE(rig.Menu().isOpenSetting) << closer;
        EXPECT_FALSE(rig.Find("settingsDim")->activeSelf());
        rig.Seconds(0.6);
        EXPECT_FLOAT_EQ(popup->transform().localScale.x, 0);
        EXPECT_EQ(rig.State(), ManagerStateGame::GameState::MainMenu) << closer;
        EXPECT_FALSE(state::GameData::getInstance().isLock);
    }
    rig.Tap("btnStart");
    rig.Seconds(0.6);
    EXPECT_EQ(rig.State(), ManagerStateGame::GameState::LevelSelection);
}

// The information popup holds the input while it is open (nothing under it reacts, no collider
// is switched off for it) and the back key closes it, as its close button does.
TEST(MainMenu, TheInformationPopupIsModalAndRepeatedPressesAreIgnored) {
    MenuRig rig;
    platform::GameObject& block = rig.engine->scenes.CreateGameObject("sprite button");
    auto& collider = block.AddComponent<platform::BoxCollider2D>();
    const long clicks = rig.Clicks();
    rig.Tap("btnInfo");
    rig.Menu().OnInfoBtnClicked();  // already open: no second click
    EXPECT_EQ(rig.Clicks(), clicks + 1);
    rig.Seconds(0.5);
    EXPECT_TRUE(rig.Find("infoPopup")->activeSelf());
    EXPECT_EQ(rig.TextOf("lb_infoTitle"), "How to play");
    EXPECT_TRUE(state::GameData::getInstance().isLock);
    EXPECT_TRUE(collider.enabled());
    rig.Tap("btnStart");  // under the backdrop
    EXPECT_EQ(rig.State(), ManagerStateGame::GameState::MainMenu);
    rig.Tap("btnCloseInfoPopup");
    rig.Menu().OnCloseInfoPopupClicked();  // closing already: nothing more
    rig.Seconds(0.5);
    EXPECT_FALSE(rig.Find("infoPopup")->activeSelf());
    EXPECT_FALSE(state::GameData::getInstance().isLock);
    rig.Menu().OnCloseInfoPopupClicked();  // already closed: nothing
    EXPECT_EQ(rig.Clicks(), clicks + 2);

    rig.Tap("btnInfo");
    rig.Seconds(0.5);
    rig.Back();  // closes the popup: no quit armed
    rig.Seconds(0.5);
    EXPECT_FALSE(rig.Find("infoPopup")->activeSelf());
    EXPECT_FALSE(ManagerStateGame::Instance->isPrepareExit);
    rig.Tap("btnStart");
    rig.Seconds(0.6);
    EXPECT_EQ(rig.State(), ManagerStateGame::GameState::LevelSelection);
}

// The settings popup leaves the menu usable, but the back key is its: it closes, and only the
// next press arms the quit.
TEST(MainMenu, BackClosesTheSettingsPopupBeforeItArmsTheQuit) {
    MenuRig rig;
    rig.OpenSettings();
    ASSERT_TRUE(rig.Menu().isOpenSetting);
    rig.Back();
    rig.Seconds(0.5);
    EXPECT_FALSE(rig.Menu().isOpenSetting);
    EXPECT_FALSE(ManagerStateGame::Instance->isPrepareExit);
    rig.Back();
    EXPECT_TRUE(ManagerStateGame::Instance->isPrepareExit);
    EXPECT_FALSE(rig.engine->IsQuitRequested());
}

// Every text on screen that comes from the language texts shows the new language at once.
TEST(MainMenu, TheLanguageButtonRetranslatesEveryShownTextAndAlternates) {
    MenuRig rig;
    rig.OpenSettings();
    rig.Tap("LanguageButton");
    EXPECT_EQ(rig.engine->prefs.GetInt("LanguageIndex", -1), 1);
    EXPECT_EQ(rig.Menu().languageButtonImage->sprite.name, "flag_vi");
    frontend::Localization* l = frontend::Localization::Instance();
    const auto* vi = l->DataOf("Vietnamese");
    ASSERT_NE(vi, nullptr);
    int checked = 0;
    for (auto* localizer : rig.engine->scenes.FindObjectsOfType<frontend::TextLocalizer>()) {
        const auto it = vi->find(localizer->key);
        ASSERT_NE(it, vi->end()) << localizer->key;
        EXPECT_EQ(localizer->text->text, it->second) << localizer->key;
        ++checked;
    }
    EXPECT_GE(checked, 10);
    EXPECT_EQ(rig.TextOf("btnStart"), "Chơi");
    rig.Tap("LanguageButton");
    EXPECT_EQ(rig.engine->prefs.GetInt("LanguageIndex", -1), 0);
    EXPECT_EQ(rig.Menu().languageButtonImage->sprite.name, "flag_en");
    EXPECT_EQ(rig.TextOf("btnStart"), "Play");
}

TEST(MainMenu, MoreOpensItsLinkSilentlyAndReviewClicksFirst) {
    MenuRig rig;
    rig.Link("btnMore", "https://games.example/more?from=vexlo");
    rig.Link("btnReview", "https://store.example/vexlo");
    long clicks = rig.Clicks();
    rig.Tap("btnMore");
    EXPECT_EQ(rig.Clicks(), clicks);
    rig.Tap("btnReview");
    EXPECT_EQ(rig.Clicks(), clicks + 1);
    ASSERT_EQ(rig.opened.size(), 2u);
    EXPECT_EQ(rig.opened[0].back(), "https://games.example/more?from=vexlo");
    EXPECT_EQ(rig.opened[1].back(), "https://store.example/vexlo");
}

TEST(MainMenu, StoreLinksThatAreNotAbsoluteHttpsAreLoggedAndIgnored) {
    const char* const refused[] = {
        "http://store.example/vexlo", "store.example/vexlo", "https://",
        "https://store.example/a\nb", "file:///etc/passwd",  "javascript:alert(1)",
        "https://store.example/ a"};
    MenuRig rig;
    rig.Link("btnReview", "");
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        rig.Menu().linkReviewGame = url;
        rig.Tap("btnReview");
    }
    EXPECT_TRUE(rig.opened.empty());
    EXPECT_EQ(rig.log.Count("btnReview: link of"), std::size(refused));
}

TEST(MainMenu, LinkButtonsTheBuildHasNoAddressForAreLeftOut) {
    MenuRig rig;
    EXPECT_FALSE(rig.Find("btnMore")->activeSelf());
    EXPECT_FALSE(rig.Find("btnReview")->activeSelf());
    EXPECT_TRUE(rig.Find("btnGC")->activeSelf());
    EXPECT_TRUE(rig.Find("btnShop")->activeSelf());
}

// The tips panel dims the menu too, and a tap beside its box closes it.
TEST(MainMenu, ShopOpensTheTipsPanelAndATapBesideItClosesIt) {
    MenuRig rig;
    scenes::AddServiceObjects(*rig.engine, scenes::ResolveServiceSettings({}));
    rig.engine.Frames(1);
    rig.Tap("btnShop");
    EXPECT_TRUE(rig.Find("panelStore")->activeSelf());
    EXPECT_TRUE(state::GameData::getInstance().isLock);
    EXPECT_EQ(rig.TextOf("lb_balance"), "Your tips: 3");
    EXPECT_EQ(rig.TextOf("lb_quota"), "6 of 6 videos left for now");
    rig.Seconds(0.4);
    rig.TapAt({20, 20});  // the dimmed menu, beside the box
    rig.Seconds(0.5);
    EXPECT_FALSE(rig.Find("panelStore")->activeSelf());
    EXPECT_FALSE(state::GameData::getInstance().isLock);
}

TEST(MainMenu, ShopAndLeaderboardWithoutTheirServicesSayTheyAreNotAvailable) {
    MenuRig rig;
    rig.Tap("btnShop");
    EXPECT_EQ(rig.TextOf("notiText"), "The tips panel is not available right now");
    rig.Seconds(0.5);
    rig.Tap("btnGC");  // no leaderboard signed in
    EXPECT_EQ(rig.TextOf("notiText"), "The leaderboard is not available right now");
    EXPECT_FALSE(state::GameData::getInstance().isLock);
}

TEST(MainMenu, MenuButtonsWaitWhileTheInputIsLocked) {
    MenuRig rig;
    InputStack::Token held = InputStack::Shared().Take({.name = "a panel"});
    rig.Tap("btnStart");
    rig.Tap("btnGC");
    rig.Seconds(0.6);
    EXPECT_EQ(rig.State(), ManagerStateGame::GameState::MainMenu);
    EXPECT_FALSE(rig.log.Contains("Leaderboard asked for"));
}

}  // namespace
}  // namespace vexlo::flow

// The main menu: logo, start, the row of picture buttons, the settings and information popups.
//
// Layout at 720x1280: the information and settings buttons in the top corners, the logo and
// tagline above the middle, the start button below it, four picture buttons with captions near
// the bottom (room for a banner under them). The settings popup hangs from the settings button
// and grows leftwards; the information popup sits in the middle over a dimmed backdrop.
#include "scenes/MainMenuScene.h"

#include <string>

#include "frontend/ButtonElement.h"
#include "frontend/PanelMain.h"
#include "frontend/PopUp.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "scenes/AppServices.h"
#include "scenes/SceneKit.h"
#include "state/Const.h"

namespace vexlo::scenes {

namespace {

using namespace platform;
using namespace palette;
using frontend::PanelMain;

void Bind(Button& button, PanelMain& menu) {
    const Handle<GameObject> self(&button.gameObject());
    button.onClick.AddListener(
        [m = &menu, self] {
            if (self) m->OnClick(*self);
        },
        &menu);
}

// A picture button of the bottom row with its caption; presses sink it into its lip.
void PictureButton(GameObject& row, PanelMain& menu, const char* name, const char* art,
                   const char* captionKey, float x) {
    RectTransform& rect = AddRect(row, name, {0.5f, 1}, {x, 0}, {128, 128});
    AddImage(rect, art, true);
    auto& element = rect.gameObject().AddComponent<frontend::ButtonElement>();
    element.Hoverimg = Art(row.engine(), (std::string(art) + "_down").c_str());
    const Handle<PanelMain> m(menu);
    const Handle<GameObject> self(&rect.gameObject());
    element.OnButtonClick = [m, self] {
        if (m && self) m->OnClick(*self);
    };
    // One line under the button, as wide as the gap to its neighbours allows; named after its
    // words ("lb_menuRanking"), so scenarios can reach it.
    const std::string captionName = std::string("lb_") + captionKey;
    Text& caption = AddLocalizedText(
        AddRect(rect.gameObject(), captionName.c_str(), {0.5f, 0}, {0, -44}, {180, 40}), captionKey,
        23, kNavy, true);
    caption.bestFit = true;
    caption.wrap = false;
}

// The row centres the buttons that are shown (a link button of a build without its link is not).
void BuildPictureRow(GameObject& root, PanelMain& menu) {
    RectTransform& row = AddRect(root, "menuRow", {0.5f, 0}, {0, 270}, {720, 128});
    GameObject& r = row.gameObject();
    auto& grid = r.AddComponent<GridLayoutGroup>();
    grid.cellSize = {128, 128};
    grid.spacing = {56, 0};  // room for a caption of about 180 units under each
    grid.columns = 4;
    grid.childAlignment = TextAnchor::UpperCenter;
    PictureButton(r, menu, "btnMore", "btn_more", "menuMore", -243);
    PictureButton(r, menu, "btnReview", "btn_review", "menuReview", -81);
    PictureButton(r, menu, "btnGC", "btn_leaderboard", "menuRanking", 81);
    PictureButton(r, menu, "btnShop", "btn_tips", "menuShop", 243);
}

// One row of the settings popup: the whole row is the toggle; its picture shows the setting
// on, and the checkmark (ticked: off) lays the crossed-out picture over it.
Toggle& SettingRow(GameObject& popup, PanelMain& menu, const char* name, const char* onArt,
                   const char* offArt, const char* key, float y) {
    RectTransform& rect = AddRect(popup, name, {0.5f, 1}, {0, y}, {420, 100});
    Image& hit = rect.gameObject().AddComponent<Image>();
    hit.color = {1, 1, 1, 0};  // catches the press across the row
    AddImage(AddRect(rect.gameObject(), "icon", {0, 0.5f}, {4, 0}, {96, 96}), onArt);
    Image& off = AddImage(AddRect(rect.gameObject(), "off", {0, 0.5f}, {4, 0}, {96, 96}), offArt);
    AddLocalizedText(AddRect(rect.gameObject(), "label", {0, 0.5f}, {124, 2}, {290, 80}), key, 34,
                     kInk, true, TextAnchor::MiddleLeft);
    Toggle& toggle = rect.gameObject().AddComponent<Toggle>();
    toggle.graphic = &off;
    toggle.targetGraphic = &hit;
    const Handle<PanelMain> m(menu);
    const Handle<Toggle> self(toggle);
    toggle.onValueChanged.AddListener([m, self](bool) {
        if (m && self) m->OnToggle(*self);
    });
    return toggle;
}

// The settings popup hangs from the settings button and grows leftwards, over a dimmed screen
// whose tap closes it, as its close button does.
void BuildSettings(GameObject& root, PanelMain& menu) {
    GameObject& dim = AddPopupDim(root, "settingsDim", [m = Handle<PanelMain>(menu)] {
        if (PanelMain* main = m.get()) main->CloseSettingsPopup();
    });
    dim.SetActive(false);
    menu.settingsDim = &dim;
    RectTransform& popup = AddRect(root, "settingPopup", {1, 1}, {-22, -156}, {460, 480});
    AddImage(popup, "settings_panel", true);
    GameObject& p = popup.gameObject();
    AddLocalizedText(AddRect(p, "lb_settings", {0.5f, 1}, {0, -10}, {300, 70}), "settings", 38,
                     kCream, true)
        .bestFit = true;
    Button& close = AddButton(p, "btnCloseSettings", "btn_close", {0, 1}, {-14, 24}, {88, 88});
    close.onClick.AddListener(
        [m = Handle<PanelMain>(menu)] {
            if (PanelMain* main = m.get()) main->CloseSettingsPopup();
        },
        &menu);
    menu.toggleMusic =
        &SettingRow(p, menu, "ToggleMusic", "btn_music_on", "btn_music_off", "music", -100);
    menu.toggleSFX =
        &SettingRow(p, menu, "ToggleSfx", "btn_sound_on", "btn_sound_off", "effects", -210);
    Button& language =
        AddButton(p, "LanguageButton", "button_wide_alt", {0.5f, 1}, {0, -336}, {400, 120});
    Bind(language, menu);
    GameObject& lb = language.gameObject();
    menu.languageButtonImage =
        &AddImage(AddRect(lb, "languageIcon", {0, 0.5f}, {40, 4}, {72, 72}), "flag_en");
    menu.listIconLanguage = {Art(root.engine(), "flag_en"), Art(root.engine(), "flag_vi")};
    AddLocalizedText(AddRect(lb, "languageName", {0, 0.5f}, {132, 4}, {250, 80}), "language", 34,
                     kCream, true, TextAnchor::MiddleLeft)
        .bestFit = true;
    menu.settingPopupTransform = &p;
}

// The information popup over its backdrop: the backdrop stays parked until the popup opens, and a
// tap on it closes the popup.
void BuildInfo(GameObject& root, PanelMain& menu) {
    RectTransform& backdrop = AddScreenRect(root, "TransBG");
    backdrop.gameObject().AddComponent<Image>().color = kDim;
    CloseOnTap(backdrop.gameObject(), [m = Handle<PanelMain>(menu)] {
        if (PanelMain* main = m.get()) main->OnCloseInfoPopupClicked();
    });
    backdrop.gameObject().transform().localPosition = frontend::PopUp::kParked;
    RectTransform& popup = AddRect(root, "infoPopup", {0.5f, 0.5f}, {0, 20}, {600, 700});
    AddImage(popup, "panel", true);
    GameObject& p = popup.gameObject();
    p.AddComponent<frontend::PopUp>().TransBG = &backdrop.gameObject();
    AddLocalizedText(AddRect(p, "lb_infoTitle", {0.5f, 1}, {0, -12}, {440, 80}), "infoTitle", 44,
                     kCream, true);
    menu.btnCloseInfoPopup =
        &AddButton(p, "btnCloseInfoPopup", "btn_close", {1, 1}, {14, 24}, {96, 96});
    AddImage(AddRect(p, "infoLogo", {0.5f, 1}, {0, -120}, {300, 130}), "logo");
    AddLocalizedText(AddRect(p, "lb_infoText", {0.5f, 1}, {0, -268}, {520, 340}), "infoText", 28,
                     kInk, false);
    AddLocalizedText(AddRect(p, "lb_infoFooter", {0.5f, 0}, {0, 34}, {520, 50}), "infoFooter", 24,
                     kMutedBlue, true);
    menu.infoPopupTransform = &p;
    p.SetActive(false);
}

void Build(Scene& scene) {
    EnsureAppServices(scene);
    Canvas& canvas = AddCanvas(scene, "MenuCanvas", 0);
    RectTransform& frame = AddScreenRect(canvas.gameObject(), "MenuScreen");
    auto& menu = frame.gameObject().AddComponent<PanelMain>();
    RectTransform& root = AddSlidingScreen(frame.gameObject(), "all_mainMenu");
    menu.all_mainMenu = &root.gameObject();
    GameObject& o = root.gameObject();
    AddSky(o);
    AddImage(AddRect(o, "logo", {0.5f, 1}, {0, -220}, {600, 260}), "logo");
    Text& tagline = AddLocalizedText(AddRect(o, "tagline", {0.5f, 1}, {0, -500}, {640, 60}),
                                     "tagline", 32, kMutedBlue, true);
    tagline.bestFit = true;
    tagline.wrap = false;

    Button& start = AddButton(o, "btnStart", "button_wide", {0.5f, 0.5f}, {0, -70}, {440, 132});
    AddLocalizedText(AddRect(start.gameObject(), "label", {0.5f, 0.5f}, {0, 4}, {400, 110}),
                     "btnStart", 50, kCream, true);
    Bind(start, menu);
    BuildPictureRow(o, menu);
    menu.linkMoreGame = state::Const::LINK_MORE_GAMES;
    menu.linkReviewGame = state::Const::LINK_REVIEW;
    // The corner buttons first: each popup and its dim then draw over every button of the menu.
    menu.btnSetting = &AddButton(o, "btnSetting", "btn_settings", {1, 1}, {-22, -30}, {112, 112});
    menu.btnInfo = &AddButton(o, "btnInfo", "btn_info", {0, 1}, {22, -30}, {112, 112});
    BuildSettings(o, menu);
    BuildInfo(o, menu);
    menu.mask = &AddFadeMask(canvas.gameObject());
}

}  // namespace

void RegisterMainMenuScene(Engine& engine) {
    engine.scenes.RegisterScene(kMainMenuSceneName, kMainMenuScenePath, Build);
}

}  // namespace vexlo::scenes

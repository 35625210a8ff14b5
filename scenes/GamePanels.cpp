// The win, pause and hint panels of the game screen.
#include "scenes/GamePanels.h"

#include <functional>
#include <string>

#include "flow/MainScript.h"
#include "flow/PauseGamePanel.h"
#include "flow/TipPanel.h"
#include "flow/WinPanel.h"
#include "frontend/AutoScaleObjectByScreenResolution.h"
#include "frontend/FitInsideScreen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneKit.h"

namespace vexlo::scenes {

namespace {

using namespace platform;
using namespace palette;

constexpr Vector2 kPanelSize{600, 700};  // panel.svg; its header band is the top 104 pixels
constexpr float kElasticPeak = 1.38f;    // the largest scale of an easeOutElastic pop
constexpr float kSpringPeak = 1.21f;     // and of the spring ease

// A full-screen cover: the dimmed screen (name + "Dim") and over
// it the panel body `bodyName`, which pops in by its own scale. The body spans the screen and
// holds the face (`bodyName` + "Face": the panel's art, taking the presses that land on it, and
// its contents, returned in `face`), which keeps to the screen's width.
GameObject& Cover(GameObject& root, const char* name, const char* bodyName, GameObject*& face,
                  float overshoot = 1) {
    RectTransform& cover = AddScreenRect(root, name);
    AddPopupDim(cover.gameObject(), (std::string(name) + "Dim").c_str());
    RectTransform& body = AddScreenRect(cover.gameObject(), bodyName);
    const std::string faceName = std::string(bodyName) + "Face";
    RectTransform& fit = AddScreenRect(body.gameObject(), (faceName + "Fit").c_str());
    RectTransform& f =
        AddRect(fit.gameObject(), faceName.c_str(), {0.5f, 0.5f}, {0, 20}, kPanelSize);
    f.gameObject().AddComponent<frontend::AutoScaleObjectByScreenResolution>();
    AddImage(f, "panel", true);
    auto& inside = fit.gameObject().AddComponent<frontend::FitInsideScreen>();
    inside.face = &f.gameObject();
    inside.overshoot = overshoot;
    face = &f.gameObject();
    return cover.gameObject();
}

Text& Heading(GameObject& body, const char* name, const char* key) {
    return AddLocalizedText(AddRect(body, name, {0.5f, 1}, {0, -12}, {560, 80}), key, 46, kCream,
                            true);
}

template <class Panel>
void OnClick(Button& button, Panel& panel, void (Panel::*action)()) {
    button.onClick.AddListener([p = &panel, action] { (p->*action)(); }, &panel);
}

// One line of the win panel: a caption on the left, a value on the right.
Text& StatRow(GameObject& body, const char* rowName, const char* key, const char* valueName,
              float y) {
    RectTransform& row = AddRect(body, rowName, {0.5f, 1}, {0, y}, {480, 64});
    AddLocalizedText(AddRect(row.gameObject(), "caption", {0, 0.5f}, {0, 0}, {300, 64}), key, 36,
                     kMutedBlue, true, TextAnchor::MiddleLeft);
    Text& value = AddText(AddRect(row.gameObject(), valueName, {1, 0.5f}, {0, 0}, {170, 64}), "-",
                          46, kInk, true, TextAnchor::MiddleRight);
    value.raycastTarget = false;
    return value;
}

void BuildWinPanel(GameObject& root, flow::MainScript& main) {
    GameObject* face = nullptr;
    // The panel pops in with an elastic ease, whose overshoot stays on screen.
    GameObject& cover = Cover(root, "panelWin", "bg", face, kElasticPeak);
    auto& panel = cover.AddComponent<flow::WinPanel>();
    panel.winTitleText = &Heading(*face, "winTitleText", "levelComplete");
    AddImage(AddRect(*face, "trophy", {0.5f, 1}, {0, -116}, {100, 100}), "star");
    panel.movesText = &StatRow(*face, "movesRow", "winMoves", "movesText", -222);
    panel.bestText = &StatRow(*face, "bestRow", "winBest", "bestText", -290);
    panel.parText = &StatRow(*face, "parRow", "winPar", "parText", -358);
    // Clear of the buttons under it (their tops 536 units down).
    RectTransform& mark = AddRect(*face, "parMark", {0.5f, 1}, {0, -432}, {520, 56});
    Text& done = AddLocalizedText(mark, "parDone", 32, kGreenText, true);
    done.bestFit = true;
    done.wrap = false;
    panel.parMark = &mark.gameObject();
    Button& back = AddButton(*face, "btnBack", "btn_home", {0.5f, 0}, {-170, 36}, {128, 128});
    Button& retry = AddButton(*face, "btnWinRetry", "btn_retry", {0.5f, 0}, {0, 36}, {128, 128});
    Button& next = AddButton(*face, "btnConti", "btn_next", {0.5f, 0}, {170, 36}, {128, 128});
    next.preferredFocus = true;  // the keyboard's way on: the next level
    OnClick(back, panel, &flow::WinPanel::OnBackHandler);
    OnClick(retry, panel, &flow::WinPanel::OnRetryEventHandler);
    OnClick(next, panel, &flow::WinPanel::OnContinueEventHandler);
    panel.btnBack = &back.gameObject();
    panel.btnConti = &next.gameObject();
    main.panelWin = &cover;
    cover.SetActive(false);
}

// A text button across the panel, `y` from its top (anchor y 1) or its bottom (anchor y 0); its
// label shows the key's text, or (no key) what its panel writes.
Button& WideButton(GameObject& face, const char* name, const char* art, const char* key, float y,
                   float anchorY = 1) {
    Button& b = AddButton(face, name, art, {0.5f, anchorY}, {0, y}, {440, 120});
    RectTransform& label = AddRect(b.gameObject(), "label", {0.5f, 0.5f}, {0, 4}, {400, 100});
    Text& text =
        key ? AddLocalizedText(label, key, 42, kCream, true) : AddText(label, "", 42, kCream, true);
    text.raycastTarget = false;
    text.bestFit = true;
    return b;
}

void BuildPausePanel(GameObject& root, flow::MainScript& main) {
    GameObject* face = nullptr;
    GameObject& cover = Cover(root, "PausePanel", "bgPause", face, kSpringPeak);
    auto& panel = cover.AddComponent<flow::PauseGamePanel>();
    Heading(*face, "lb_paused", "paused");
    panel.btnContinue = &WideButton(*face, "btnContinue", "button_wide", "pauseContinue", -170);
    panel.btnReplay = &WideButton(*face, "btnReplay", "button_wide_alt", "pauseReplay", -330);
    panel.btnQuit = &WideButton(*face, "btnQuit", "button_wide_alt", "pauseQuit", -490);
    panel.bgPause = cover.FindChild("bgPause");
    // A tap beside the panel continues, as its first button does.
    CloseOnTap(*cover.FindChild("PausePanelDim"), [p = Handle<flow::PauseGamePanel>(panel)] {
        if (flow::PauseGamePanel* pause = p.get()) pause->HidePausePanel();
    });
    main.pauseGamePanel = &panel;
    cover.SetActive(false);
}

// Where the hint panel's body waits: its centre this far right of the screen's right edge, so it
// is off screen at any width and at the largest fitting scale (1.6, a nearly square portrait).
constexpr float kTipRestOffset = kPanelSize.x * 0.8f + 40;

}  // namespace

void BuildGamePanels(GameObject& root, flow::MainScript& main) {
    BuildWinPanel(root, main);
    BuildPausePanel(root, main);
}

flow::TipPanel& BuildTipPanel(GameObject& root, const TipPanelButtons& screen) {
    RectTransform& cover = AddScreenRect(root, "TipPanel");
    auto& panel = cover.gameObject().AddComponent<flow::TipPanel>();
    GameObject& dim =
        AddPopupDim(cover.gameObject(), "TipPanelDim", [p = Handle<flow::TipPanel>(panel)] {
            if (flow::TipPanel* tips = p.get()) tips->closeHandler();
        });
    dim.SetActive(false);
    panel.dim = &dim;
    RectTransform& fit = AddScreenRect(cover.gameObject(), "bgFit");
    RectTransform& body =
        AddRect(fit.gameObject(), "bg", {1, 0.5f}, {kTipRestOffset, 20}, kPanelSize);
    fit.gameObject().AddComponent<frontend::FitInsideScreen>().face = &body.gameObject();
    body.pivot = {0.5f, 0.5f};
    body.SetAnchoredPosition({kTipRestOffset, 20});
    AddImage(body, "panel", true);  // takes the presses that land on it
    body.gameObject().AddComponent<frontend::AutoScaleObjectByScreenResolution>();
    GameObject& b = body.gameObject();
    Heading(b, "lb_tipTitle", "tipTitle");
    OnClick(AddButton(b, "btnTipClose", "btn_close", {1, 1}, {14, 24}, {96, 96}), panel,
            &flow::TipPanel::closeHandler);
    AddImage(AddRect(b, "tipCoin", {0.5f, 1}, {0, -116}, {100, 100}), "tip");
    RectTransform& balance = AddRect(b, "lb_notip", {0.5f, 1}, {0, -222}, {540, 60});
    Text& label = AddText(balance, "", 36, kInk, true);
    label.raycastTarget = false;
    label.bestFit = true;
    Text& ask = AddText(AddRect(b, "lb_tipAsk", {0.5f, 1}, {0, -286}, {520, 100}), "", 30,
                        kMutedBlue, true);
    ask.raycastTarget = false;
    ask.bestFit = true;
    // The question ends 26 units above the buttons' tops, two lines of it included.
    Button& yes = WideButton(b, "btnYes", "button_wide", nullptr, 168, 0);
    Button& no = WideButton(b, "btnNo", "button_wide_alt", nullptr, 34, 0);
    panel.btnYes = &yes;
    panel.btnNo = &no;
    panel.yesLabel = yes.GetComponentInChildren<Text>();
    panel.noLabel = no.GetComponentInChildren<Text>();
    panel.lb_tipAsk = &ask;
    panel.bg = &b;
    panel.lb_notip = &label;
    panel.btnRetry = screen.retry;
    for (Button* other : {screen.undo, screen.pause}) panel.screenButtons.emplace_back(other);
    cover.gameObject().SetActive(false);
    return panel;
}

}  // namespace vexlo::scenes

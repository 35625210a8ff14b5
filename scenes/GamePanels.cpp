// The win, pause and hint panels of the game screen.
#include "scenes/GamePanels.h"

#include <string>

#include "flow/MainScript.h"
#include "flow/PauseGamePanel.h"
#include "flow/TipPanel.h"
#include "flow/WinPanel.h"
#include "frontend/AutoScaleObjectByScreenResolution.h"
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

// A dimmed full-screen cover holding the panel body `bodyName`, which pops in by its own scale.
// The body spans the screen and holds the face (`bodyName` + "Face": the panel's art and its
// contents, returned in `face`), which keeps to the screen's width.
GameObject& Cover(GameObject& root, const char* name, const char* bodyName, GameObject*& face) {
    RectTransform& cover = AddScreenRect(root, name);
    Image& dim = cover.gameObject().AddComponent<Image>();
    dim.color = kDim;
    RectTransform& body = AddScreenRect(cover.gameObject(), bodyName);
    const std::string faceName = std::string(bodyName) + "Face";
    RectTransform& f =
        AddRect(body.gameObject(), faceName.c_str(), {0.5f, 0.5f}, {0, 20}, kPanelSize);
    f.gameObject().AddComponent<frontend::AutoScaleObjectByScreenResolution>();
    AddImage(f, "panel");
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
    RectTransform& row = AddRect(body, rowName, {0.5f, 1}, {0, y}, {480, 70});
    AddLocalizedText(AddRect(row.gameObject(), "caption", {0, 0.5f}, {0, 0}, {300, 70}), key, 36,
                     kMutedBlue, true, TextAnchor::MiddleLeft);
    Text& value = AddText(AddRect(row.gameObject(), valueName, {1, 0.5f}, {0, 0}, {170, 70}), "-",
                          46, kInk, true, TextAnchor::MiddleRight);
    value.raycastTarget = false;
    return value;
}

void BuildWinPanel(GameObject& root, flow::MainScript& main) {
    GameObject* face = nullptr;
    GameObject& cover = Cover(root, "panelWin", "bg", face);
    auto& panel = cover.AddComponent<flow::WinPanel>();
    panel.winTitleText = &Heading(*face, "winTitleText", "levelComplete");
    AddImage(AddRect(*face, "trophy", {0.5f, 1}, {0, -124}, {110, 110}), "star");
    panel.movesText = &StatRow(*face, "movesRow", "winMoves", "movesText", -250);
    panel.bestText = &StatRow(*face, "bestRow", "winBest", "bestText", -330);
    panel.parText = &StatRow(*face, "parRow", "winPar", "parText", -410);
    RectTransform& mark = AddRect(*face, "parMark", {0.5f, 1}, {0, -488}, {520, 60});
    AddLocalizedText(mark, "parDone", 32, kGreen, true);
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

// A text button across the panel, `y` from its top (anchor y 1) or its bottom (anchor y 0).
Button& WideButton(GameObject& face, const char* name, const char* art, const char* key, float y,
                   float anchorY = 1) {
    Button& b = AddButton(face, name, art, {0.5f, anchorY}, {0, y}, {440, 120});
    AddLocalizedText(AddRect(b.gameObject(), "label", {0.5f, 0.5f}, {0, 4}, {400, 100}), key, 42,
                     kCream, true);
    return b;
}

void BuildPausePanel(GameObject& root, flow::MainScript& main) {
    GameObject* face = nullptr;
    GameObject& cover = Cover(root, "PausePanel", "bgPause", face);
    auto& panel = cover.AddComponent<flow::PauseGamePanel>();
    Heading(*face, "lb_paused", "paused");
    panel.btnContinue = &WideButton(*face, "btnContinue", "button_wide", "pauseContinue", -170);
    panel.btnReplay = &WideButton(*face, "btnReplay", "button_wide_alt", "pauseReplay", -330);
    panel.btnQuit = &WideButton(*face, "btnQuit", "button_wide_alt", "pauseQuit", -490);
    panel.bgPause = face->parent();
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

flow::TipPanel& BuildTipPanel(GameObject& root, Button& retry) {
    RectTransform& cover = AddScreenRect(root, "TipPanel");
    auto& panel = cover.gameObject().AddComponent<flow::TipPanel>();
    RectTransform& body =
        AddRect(cover.gameObject(), "bg", {1, 0.5f}, {kTipRestOffset, 20}, kPanelSize);
    body.pivot = {0.5f, 0.5f};
    body.SetAnchoredPosition({kTipRestOffset, 20});
    AddImage(body, "panel", true);  // takes the presses that land on it
    body.gameObject().AddComponent<frontend::AutoScaleObjectByScreenResolution>();
    GameObject& b = body.gameObject();
    Heading(b, "lb_tipTitle", "tipTitle");
    AddImage(AddRect(b, "tipCoin", {0.5f, 1}, {0, -122}, {120, 120}), "tip");
    RectTransform& balance = AddRect(b, "lb_notip", {0.5f, 1}, {0, -252}, {540, 70});
    Text& label = AddText(balance, "", 36, kInk, true);
    label.raycastTarget = false;
    AddLocalizedText(AddRect(b, "lb_tipAsk", {0.5f, 1}, {0, -322}, {540, 80}), "tipAsk", 30,
                     kMutedBlue, true);
    panel.btnYes = &WideButton(b, "btnYes", "button_wide", "yes", 176, 0);
    panel.btnNo = &WideButton(b, "btnNo", "button_wide_alt", "no", 42, 0);
    panel.bg = &b;
    panel.lb_notip = &label;
    panel.btnRetry = &retry;
    cover.gameObject().SetActive(false);
    return panel;
}

}  // namespace vexlo::scenes

// Notices and popups.
#include "flow/NotificationController.h"

#include <algorithm>

#include "frontend/Localization.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/QuickTween.h"

namespace vexlo::flow {

using platform::GameObject;
using platform::Vector3;

namespace {

constexpr Vector3 kZero{0, 0, 0};
constexpr Vector3 kOne{1, 1, 1};

void Show(const platform::Handle<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.get()) t->text = text;
}

}  // namespace

void NotificationController::Start() {
    if (GameObject* panel = notiPanel.get()) panel->SetActive(false);
}

void NotificationController::ShowNoti(const std::string& message, float time) {
    // Ends the running notice first. Its routine would otherwise wake up later and shrink the
    // panel under the new text.
    if (showingNotice) HideNoti();
    Show(notiText, message);
    showingNotice = StartCoroutine(ShowAniamtion(time));
}

void NotificationController::ShowNotSaving(const platform::PlayerPrefs& prefs) {
    if (prefs.CanSave()) return;
    ShowNoti(frontend::Localization::Get(prefs.FolderTakenByAnother() ? "notSavingOther"
                                                                      : "notSavingFile"),
             kNotSavingSeconds);
}

// Grows the panel, waits, then starts the shrink. The routine ends without waiting for the shrink,
// whose callback hides the panel.
platform::Routine NotificationController::ShowAniamtion(float time) {
    GameObject* panel = notiPanel.get();
    if (!panel) co_return;
    panel->transform().localScale = kZero;
    panel->SetActive(true);
    QuickScale(panel, kOne, kGrowSeconds);
    // The 0.4 allows for growing and shrinking, 0.2 seconds each. The wait starts together with
    // the growth, so a time of 3 waits 2.6 seconds and the panel is gone at about 2.8. A time of
    // 0.3 gives a negative difference and waits 0. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp requires.
    co_await platform::WaitForSeconds(std::clamp(time - 0.4f, 0.0f, std::max(time, 0.0f)));
    const platform::Handle<GameObject> shown = notiPanel;
    QuickScale(notiPanel, kZero, kGrowSeconds, platform::EaseType::Linear, [shown] {
        if (GameObject* p = shown.get()) p->SetActive(false);
    });
    showingNotice = {};
}

void NotificationController::HideNoti() {
    // The routine is stopped before the tweens are cancelled, so it cannot start a shrink
    // afterwards.
    StopCoroutine(showingNotice);
    showingNotice = {};
    if (GameObject* panel = notiPanel.get()) {
        // Cancels by object, which leaves the popup's animation and the button's pending reveal
        // running.
        engine().quickTween.Cancel(*panel);
        panel->SetActive(false);
    }
}

void NotificationController::CancelReveal() {
    engine().quickTween.Cancel(reveal_);
    reveal_ = {};
}

void NotificationController::OpenPopup(const std::string& text) {
    Show(popupText, text);
    // Every popup opens without its button, so one with text only does not inherit the button of
    // the popup before it.
    if (platform::Button* b = buttonPopup.get()) b->gameObject().SetActive(false);
    CancelReveal();
    GameObject* panel = popupPanel.get();
    if (!panel) return;
    panel->transform().localScale = kZero;
    panel->SetActive(true);
    QuickScale(panel, kOne, kGrowSeconds);
}

void NotificationController::ShowPopupWithText(const std::string& text) {
    OpenPopup(text);
}

void NotificationController::ShowPopupWithTextAndButton(const std::string& text,
                                                        std::function<void()> action) {
    OpenPopup(text);
    platform::Button* button = buttonPopup.get();
    // Without an action the popup stays open with its text alone.
    if (!action || !button) return;
    // One action at a time: a listener left from an earlier popup would act on a request that
    // is over.
    button->onClick.RemoveListener(buttonListener_);
    buttonListener_ = button->onClick.AddListener(std::move(action), this);
    const platform::Handle<platform::Button> shown = buttonPopup;
    // The id is kept so that closing this popup or opening another one within the 3 seconds can
    // call the reveal off.
    reveal_ = DelayedCall(kButtonDelay, [shown] {
        if (platform::Button* b = shown.get()) b->gameObject().SetActive(true);
    });
}

void NotificationController::HidePopup() {
    // Done before the panel check, so a reveal still pending is dropped even when the panel is
    // gone.
    CancelReveal();
    GameObject* panel = popupPanel.get();
    if (!panel) return;
    const platform::Handle<GameObject> shown = popupPanel;
    QuickScale(panel, kZero, kGrowSeconds, platform::EaseType::Linear, [shown] {
        if (GameObject* p = shown.get()) p->SetActive(false);
    });
}

}  // namespace vexlo::flow

// The pause panel.
#include "flow/PauseGamePanel.h"

#include "flow/MainScript.h"
#include "frontend/SoundManager.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/QuickTween.h"

namespace vexlo::flow {

using platform::GameObject;

// Each button is wired on its own and an empty handle is skipped, so a panel lacking one of them
// still gets the others.
void PauseGamePanel::Awake() {
    auto wire = [this](const platform::Handle<platform::Button>& button,
                       void (PauseGamePanel::*action)()) {
        if (platform::Button* b = button.get()) {
            b->onClick.AddListener([this, action] { (this->*action)(); }, this);
        }
    };
    wire(btnContinue, &PauseGamePanel::HidePausePanel);
    wire(btnReplay, &PauseGamePanel::OnReplayGame);
    wire(btnQuit, &PauseGamePanel::QuitGamePlay);
}

void PauseGamePanel::ShowPausePanel(std::function<void()> action) {
    quitAction = std::move(action);
    gameObject().SetActive(true);
    // HidePausePanel returns at once while this is true, so it is cleared on opening or the new
    // panel could not be closed.
    closing_ = false;
    const platform::Handle<PauseGamePanel> self(this);
    input_ = InputStack::Shared().Take(
        {.name = "pause panel", .scope = InputStack::Scope::Level, .onBack = [self] {
             if (PauseGamePanel* p = self.get()) p->HidePausePanel();
         }});
    if (GameObject* body = bgPause.get()) {
        // A shrink left from an earlier close would work against the growth started below, so it
        // is cancelled before the scale is set to zero.
        engine().quickTween.Cancel(*body);
        body->transform().localScale = {0, 0, 0};
        QuickScale(body, {1, 1, 1}, kSeconds, platform::EaseType::Spring);
    }
}

void PauseGamePanel::HidePausePanel() {
    if (closing_) return;  // a second press while it shrinks
    closing_ = true;
    frontend::SoundManager::Play("click");
    GameObject* body = bgPause.get();
    // The completion runs after the shrink, when the panel may be gone, so it goes through a
    // handle instead of this.
    const platform::Handle<PauseGamePanel> self(this);
    auto closed = [self] {
        if (PauseGamePanel* p = self.get()) {
            p->closing_ = false;
            p->gameObject().SetActive(false);
            p->input_.Release();
        }
    };
    // With no body there is no tween to call closed later. Running it here keeps closing_ from
    // staying true and the input from staying held.
    if (!body) {
        closed();
        return;
    }
    engine().quickTween.Scale(body, {0, 0, 0}, kSeconds, platform::EaseType::Spring, closed);
}

void PauseGamePanel::OnReplayGame() {
    frontend::SoundManager::Play("click");
    HidePausePanel();
    input_.Release();  // at once: the retry below must not find the input held
    if (MainScript* main = MainScript::Instance.get()) main->OnRetryClick();
}

void PauseGamePanel::QuitGamePlay() {
    frontend::SoundManager::Play("click");
    // A close still running would put the panel away a second time, later.
    if (GameObject* body = bgPause.get()) engine().quickTween.Cancel(*body);
    closing_ = false;
    // The action runs before the release below, so the input passes from the panel to the slides
    // it starts without a gap in which nobody holds it.
    if (quitAction) quitAction();
    quitAction = nullptr;
    input_.Release();  // the quit's slides hold the input now
    gameObject().SetActive(false);
}

}  // namespace vexlo::flow

// The pause panel.
#include "flow/PauseGamePanel.h"

#include "flow/MainScript.h"
#include "frontend/SoundManager.h"
#include "platform/runtime/Engine.h"
#include "state/GameData.h"

namespace vexlo::flow {

using platform::GameObject;
using state::GameData;

void PauseGamePanel::Awake() {
    const platform::Handle<PauseGamePanel> self(this);
    auto wire = [&self](const platform::Handle<platform::Button>& button,
                        void (PauseGamePanel::*action)()) {
        if (platform::Button* b = button.get()) {
            b->onClick.AddListener([self, action] {
                if (PauseGamePanel* p = self.get()) (p->*action)();
            });
        }
    };
    wire(btnContinue, &PauseGamePanel::HidePausePanel);
    wire(btnReplay, &PauseGamePanel::OnReplayGame);
    wire(btnQuit, &PauseGamePanel::QuitGamePlay);
}

void PauseGamePanel::ShowPausePanel(std::function<void()> action) {
    quitAction = std::move(action);
    gameObject().SetActive(true);
    GameData::getInstance().isLock = true;
    if (GameObject* body = bgPause.get()) {
        body->transform().localScale = {0, 0, 0};
        QuickScale(body, {1, 1, 1}, kSeconds, platform::EaseType::Spring);
    }
}

void PauseGamePanel::HidePausePanel() {
    frontend::SoundManager::Play("click");
    GameObject* body = bgPause.get();
    const platform::Handle<GameObject> panel(&gameObject());
    auto closed = [panel] {
        if (GameObject* p = panel.get()) p->SetActive(false);
        GameData::getInstance().isLock = false;
    };
    if (!body) {
        closed();
        return;
    }
    engine().quickTween.Scale(body, {0, 0, 0}, kSeconds, platform::EaseType::Spring, closed);
}

void PauseGamePanel::OnReplayGame() {
    frontend::SoundManager::Play("click");
    HidePausePanel();
    GameData::getInstance().isLock = false;
    if (MainScript* main = MainScript::Instance.get()) main->OnRetryClick();
}

void PauseGamePanel::QuitGamePlay() {
    frontend::SoundManager::Play("click");
    // A close still running would release the lock in the middle of the quit slide.
    if (GameObject* body = bgPause.get()) engine().quickTween.Cancel(*body);
    if (quitAction) quitAction();
    quitAction = nullptr;
    gameObject().SetActive(false);
}

}  // namespace vexlo::flow

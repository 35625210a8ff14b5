// The pause panel over the game screen: continue (close), replay (restart the level while the
// panel shrinks) and quit (leave to the level selection at once). While open it holds the input
// (a level owner of flow::InputStack) and the back key continues, as its button does; the
// game's clock keeps running. The body "bgPause" grows and shrinks in 0.2 s with a spring ease
// of the small tween facility. Depends on flow/ MainScript, InputStack and frontend/
// SoundManager.
#pragma once

#include <functional>

#include "flow/InputStack.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Button.h"

namespace vexlo::flow {

class PauseGamePanel : public platform::Clonable<PauseGamePanel> {
  public:
    static constexpr float kSeconds = 0.2f;

    platform::Handle<platform::GameObject> bgPause;
    platform::Handle<platform::Button> btnContinue;
    platform::Handle<platform::Button> btnReplay;
    platform::Handle<platform::Button> btnQuit;
    std::function<void()> quitAction;

    void ShowPausePanel(std::function<void()> action);
    void HidePausePanel();
    void OnReplayGame();
    void QuitGamePlay();

  protected:
    // The buttons are wired when the panel first wakes, before it can be pressed.
    void Awake() override;

  private:
    InputStack::Token input_;
    bool closing_ = false;  // the close animation runs
};

}  // namespace vexlo::flow

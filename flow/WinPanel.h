// The win panel of the game screen: title, the moves of this win beside the level's best and its
// par (the solver's optimal count, shown once the par worker has it), and three ways on:
// continue with the next level of the pack (only when there is one), play again, or go back to
// the level selection. The moves are the level's real count; a solve that used a hint earns no
// par mark. Its body "bg" grows in 0.4 s and shrinks in 0.4 s on unscaled time; every button
// acts only while the panel is fully open. From its opening until it has closed the panel holds
// the input (a level owner of flow::InputStack; the back key is its back button). Closing after
// continue or retry builds the level in place. Depends on flow/ MainScript, InputStack,
// ParTable, play/ and frontend/.
#pragma once

#include "flow/InputStack.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Text.h"

namespace vexlo::flow {

class WinPanel : public platform::Clonable<WinPanel> {
  public:
    static constexpr float kSeconds = 0.4f;

    platform::Handle<platform::Text> winTitleText;
    platform::Handle<platform::GameObject> btnBack;
    platform::Handle<platform::GameObject> btnConti;
    platform::Handle<platform::Text> movesText;      // this win's moves
    platform::Handle<platform::Text> bestText;       // the level's best, this win included
    platform::Handle<platform::Text> parText;        // the level's par
    platform::Handle<platform::GameObject> parMark;  // shown when this win took par moves
    bool isShowed = false;
    bool canShow = true;

    // Open and no animation running: the only time the buttons act.
    bool FullyOpen() const { return isShowed && canShow; }
    void showHidePanel();
    void OnContinueEventHandler();
    void OnRetryEventHandler();
    void OnBackHandler();
    void OnShowCompleted();
    void OnHideCompleted();

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    void ShowPar();

    int moves_ = 0;
    bool hinted_ = false;  // the solve used a hint
    bool parShown_ = false;
    InputStack::Token input_;
};

}  // namespace vexlo::flow

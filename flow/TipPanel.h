// The hint panel of the game screen: its body slides in from the side in 0.2 s, shows the tip
// balance and asks whether to spend one. "Yes" spends a tip and starts the GameController's
// hint search (only when a hint can start: not in hint mode, no search pending; otherwise the
// panel just closes); with no tips left it opens the tips panel once it has slid out. "No"
// closes, and so do its close button, a tap on the dimmed screen beside it and the back key. From
// opening until it has slid out it holds the input (a level owner of flow::InputStack), dims the
// screen behind and disables the game screen's retry button and its other buttons (undo, pause,
// hint), so they look as inactive as they are; a hint search it starts holds the input on its
// own. It does not open while a block still slides into its
// cell. The labels are rewritten on opening and then every 21st frame while canTick holds (a
// spend with tips left stops it until the next opening). Depends on play/GameController,
// flow/InputStack, MainScript, ServiceLinks and frontend/ (texts, sounds).
#pragma once

#include <vector>

#include "flow/InputStack.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace vexlo::flow {

class TipPanel : public platform::Clonable<TipPanel> {
  public:
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr int kRefreshFrames = 20;  // the label is rewritten on every 21st frame

    bool canTick = true;                        // the balance label follows the balance
    platform::Handle<platform::GameObject> bg;  // the sliding body
    platform::Handle<platform::Text> lb_notip;
    // The question under the balance, and the answers' labels: with no tips left the panel
    // offers a video instead (or says when more videos come once they are used up).
    platform::Handle<platform::Text> lb_tipAsk;
    platform::Handle<platform::Text> yesLabel;
    platform::Handle<platform::Text> noLabel;
    platform::Handle<platform::Button> btnYes;
    platform::Handle<platform::Button> btnNo;
    platform::Handle<platform::Button> btnRetry;  // the game screen's, disabled while open
    // The game screen's other buttons, disabled while open as well.
    std::vector<platform::Handle<platform::Button>> screenButtons;
    platform::Handle<platform::GameObject> dim;  // the dimmed screen behind, shown while open
    bool isShowed = false;                       // fully open
    bool canShow = true;                         // no slide running
    int n = 0;                                   // frames since the label was written
    float startX = 0;            // the body's world x at rest, where it slides back to
    bool openTipsPanel = false;  // "yes" with no tips: the tips panel opens after the slide

    // The game screen's hint button.
    void showTipPanel();
    void showOrHideTipPanel();
    void yesHandler();
    void noHandler();
    // The close button, a tap beside the panel and the back key: "no", once fully open.
    void closeHandler();
    // Spends a tip and starts the hint search, when a hint can start.
    void showTip();
    void OnShowCompleted();
    void OnHideCompleted();
    void checkUI();

  protected:
    // The answer buttons are wired when the panel first wakes, before it can be pressed.
    void Awake() override;
    void OnEnable() override { canTick = true; }
    void Update() override;

  private:
    void WriteLabel();

    InputStack::Token input_;
};

}  // namespace vexlo::flow

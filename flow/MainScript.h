// The game screen's controller, on the parent of "all_game": starts the chosen level, keeps the
// heads-up labels current ("lb_level", the tip count on "btnTip", "lb_ins", the par beside the
// best count, the note where pack 6 has no hint button), serves retry, undo
// and pause, hosts the hint search (its wait popup, the restart and the tip count after a
// cancel), takes the win (progress, win panel), leaves a level by sliding the level selection
// back in (SlideRoot), and fades to other scenes. Retry, undo and pause do nothing while
// GameData.isLock is set or a block still slides into its cell. A level that cannot be built
// sends the player back to the level selection with a notice. Depends on play/, state/,
// frontend/ and the other flow panels; main thread only.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GameWinListener.h"
#include "play/HintListener.h"
#include "state/RefreshableView.h"

namespace vexlo::play {
class vexlo;
}
namespace vexlo::platform::online {
class Leaderboard;
}

namespace vexlo::flow {

class PauseGamePanel;
class WinPanel;

class MainScript : public platform::Clonable<MainScript>,
                   public play::GameWinListener,
                   public play::HintListener,
                   public state::RefreshableView {
  public:
    static constexpr int kPackWithoutHints = 6;
    static constexpr float kLeaveDelay = 0.4f;
    static constexpr float kSlideSeconds = 0.5f;

    static inline platform::Handle<MainScript> Instance;
    bool isreq = false;  // an interstitial has been asked for through this controller
    platform::Handle<PauseGamePanel> pauseGamePanel;
    platform::Handle<platform::GameObject> hintButton;
    std::array<platform::Vector3, 4> corners{};
    float moveX = 0;
    platform::Handle<platform::GameObject> all_level;
    platform::Handle<platform::GameObject> all_game;
    platform::Handle<platform::GameObject> panelWin;
    platform::Handle<WinPanel> winpanel;
    platform::Handle<platform::Image> mask;
    platform::Handle<platform::Text> parText;  // the level's par, beside the best count
    // Where the hint button is in the packs that have hints: the note saying why there is none.
    platform::Handle<platform::GameObject> noHintsNote;

    void init();
    void refreshView() override;
    void OnRetryClick() override;
    void OnUndoClicked();
    void ShowPausePanel();
    // The wait popup of a hint search: the localized "solving" text and a cancel button.
    void ShowHintWait(std::function<void()> cancel) override;
    void HideHintWait() override;
    bool HintWaitCancelShown() const override;
    std::function<void()> GetQuitAction();
    void gameWin() override;
    // One interstitial chance for the ads component, which keeps the rhythm of wins.
    void ShowFullAds();
    void buttonHandler(platform::GameObject& control);
    void fadeIn(const std::string& sceneName);
    void fadeOut();
    void loadMainScene();
    WinPanel* GetWinPanel() const { return winpanel.get(); }

  protected:
    void Awake() override;
    void Start() override;
    // The window may have changed shape: moveX follows the slide component's span; the par
    // arrives from the solver's worker.
    void Update() override;

  private:
    void MeasureScreen();
    // The par of the level being played, "-" until the solver has it.
    void ShowPar();
    // The board is busy: the input is held, or a block still slides into its cell.
    static bool Busy();
    play::vexlo* Builder() const;
    void LeaveLevel();
    void RecordProgress();
    platform::online::Leaderboard* Leaderboard() const;
    void OnLevelRejected(const std::string& reason);

    int parAsked_ = -1;  // the pack this controller asked the pars of
};

}  // namespace vexlo::flow

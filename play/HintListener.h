// What the hint search asks of the game screen around the board: the wait popup (the localized
// "solving" text with a cancel button) and a restart of the level. The game scene controller
// implements it (and state::RefreshableView, for the tip count); the board finds it through
// GameData.main, so play/ needs nothing of the screens. Depends on the standard library only.
#pragma once

#include <functional>

namespace vexlo::play {

class HintListener {
  public:
    virtual ~HintListener() = default;
    // Shows the wait popup; its button (revealed after a while) runs `cancel`.
    virtual void ShowHintWait(std::function<void()> cancel) = 0;
    virtual void HideHintWait() = 0;
    // The wait popup offers its cancel now (the back key then cancels too).
    virtual bool HintWaitCancelShown() const { return false; }
    // Builds the current level again from its start, as the retry button does.
    virtual void OnRetryClick() = 0;

    // The listener behind GameData.main, or nullptr when it is unset or implements none.
    static HintListener* Main();
};

}  // namespace vexlo::play

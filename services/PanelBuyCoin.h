// The tips panel: a box that springs open over a backdrop and offers a rewarded video for 2
// tips while the period's quota allows (TimeWatchRewardVideoManager), and a close button. It
// holds the input (flow::InputStack) from opening until its closing animation ends; the back
// key closes it as its close button does. Buttons are bound
// by the scene to OnClick2, which dispatches on the pressed object's name ("btnBuyCoin",
// "btnClose"); the watch-video item's object is named with its number at position 3 ("tip3").
// Depends on AdManager, TimeWatchRewardVideoManager, SoundManager, flow/InputStack.
#pragma once

#include "flow/InputStack.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace vexlo::services {

class PanelBuyCoin final : public platform::Clonable<PanelBuyCoin> {
  public:
    static constexpr float kAnimationSeconds = 0.3f;
    static constexpr int kWatchVideoItem = 3;

    static inline platform::Handle<PanelBuyCoin> Instance;

    platform::Handle<platform::GameObject> panelStoreGO;  // backdrop and box
    platform::Handle<platform::GameObject> panelChild;    // the box that scales
    platform::Handle<platform::GameObject> watchAdsButton;

    void ShowStore();
    void RefreshWatchAdsUI();
    void OnClick2(platform::GameObject& button);
    void OnHide();

  protected:
    void Awake() override { Instance = this; }

  private:
    flow::InputStack::Token input_;
    bool closing_ = false;  // the closing animation runs
};

}  // namespace vexlo::services

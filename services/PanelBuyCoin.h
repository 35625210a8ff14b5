// The tips panel: a box that springs open over a backdrop and offers a rewarded video for 2
// tips while the period's quota allows (TimeWatchRewardVideoManager), and a close button. It
// shows the tip balance and the videos left, and once the quota is used up says so and when
// more come, where the video button was. It holds the input (flow::InputStack) from opening
// until its closing animation ends; the back key and a tap on the backdrop close it as its close
// button does. Buttons are bound
// by the scene to OnClick2, which dispatches on the pressed object's name ("btnBuyCoin",
// "btnClose"); the watch-video item's object is named with its number at position 3 ("tip3").
// Depends on AdManager, TimeWatchRewardVideoManager, SoundManager, flow/InputStack.
#pragma once

#include <string>

#include "flow/InputStack.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Text.h"

namespace vexlo::services {

class PanelBuyCoin final : public platform::Clonable<PanelBuyCoin> {
  public:
    static constexpr float kAnimationSeconds = 0.3f;
    static constexpr int kWatchVideoItem = 3;

    static inline platform::Handle<PanelBuyCoin> Instance;

    platform::Handle<platform::GameObject> panelStoreGO;  // backdrop and box
    platform::Handle<platform::GameObject> panelChild;    // the box that scales
    platform::Handle<platform::GameObject> watchAdsButton;
    platform::Handle<platform::Text> balanceText;  // the tips the player has
    platform::Handle<platform::Text> quotaText;    // the videos left, under the video button
    // In the video button's place once the quota is used up: that it is, and when more come.
    platform::Handle<platform::Text> soldOutText;

    // That the quota is used up and when more come (at the next start of the game).
    static std::string SoldOutWords();

    void ShowStore();
    void RefreshWatchAdsUI();
    void OnClick2(platform::GameObject& button);
    void OnHide();
    // Writes the balance and the quota's lines.
    void RefreshTexts();

  protected:
    void Awake() override { Instance = this; }
    // A reward may arrive while the panel is open (under the video's card).
    void Update() override { RefreshTexts(); }

  private:
    flow::InputStack::Token input_;
    bool closing_ = false;  // the closing animation runs
};

}  // namespace vexlo::services

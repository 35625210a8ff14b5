// The splash: applies the player's language, fills the loading bar (0 to 100) in steps of 20 to
// 34 a second, each eased in over that second, while the label cycles through "Loading" and
// one to three dots every 0.2 s; a full bar hands over to the app state machine, which loads the
// main menu, while the splash fades away over it. Depends on Localization, flow/ManagerStateGame
// and platform/ui Slider and Text.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/tween/TweenArgs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace vexlo::frontend {

class StartSplash : public platform::Clonable<StartSplash> {
  public:
    static constexpr int kMinStep = 20;  // whole steps from 20 up to 34
    static constexpr int kMaxStep = 35;  // excluded
    static constexpr float kStepSeconds = 1;
    static constexpr float kDotSeconds = 0.2f;

    platform::Handle<platform::Slider> loadingSlider;
    platform::Handle<platform::Text> loadingText;
    std::string loading;
    std::uint32_t seed = 0;  // 0: a random seed

    void InitLocalize();
    void UpdateValue(float value);
    platform::Routine AnimationLoadingSlider();
    platform::Routine AnimationTextLoading();
    // The full bar's hand-over: the splash stays on top while the main menu loads and starts
    // under it, then fades away over it (the menu skips its own fade from black), so no black
    // frame comes between them.
    void HandOver();
    platform::Routine FadeAway();

    static constexpr int kHandOverOrder = 90;     // above every screen, below the notices
    static constexpr float kHandOverSeconds = 1;  // as long as a screen's fade
    static inline bool handingOver = false;       // the splash fades over the menu

  protected:
    void Start() override;

  private:
    float Value() const;

    std::minstd_rand random_;
    platform::TweenId step_;
};

}  // namespace vexlo::frontend

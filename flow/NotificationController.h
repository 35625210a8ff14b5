// Transient messages, once per engine: a notice that grows, stays about `time` seconds and
// shrinks by itself (the quit confirmation), and a popup with a text and an optional button that
// shows up 3 seconds after the popup opens (the hint search's wait with its cancel). Each new
// popup replaces the button's action and any reveal still pending. Animations use the small tween
// facility; HideNoti stops only the notice's own. Depends on platform/ (UI, routines, tweens).
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/Routine.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Singleton.h"
#include "platform/tween/TweenArgs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace vexlo::platform {
class PlayerPrefs;
}

namespace vexlo::flow {

class NotificationController : public platform::Singleton<NotificationController> {
  public:
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kButtonDelay = 3;

    platform::Handle<platform::Text> notiText;
    platform::Handle<platform::GameObject> notiPanel;
    platform::Handle<platform::Text> popupText;
    platform::Handle<platform::Button> buttonPopup;
    platform::Handle<platform::GameObject> popupPanel;
    platform::RoutineId showingNotice;  // the routine of the last ShowNoti

    static constexpr float kNotSavingSeconds = 6;

    void ShowNoti(const std::string& message, float time);
    // When the preferences cannot be saved (a second vexlo on the same folder, a file that could
    // not be read), a notice says that nothing done now is kept.
    void ShowNotSaving(const platform::PlayerPrefs& prefs);
    void HideNoti();
    void ShowPopupWithText(const std::string& text);
    void ShowPopupWithTextAndButton(const std::string& text, std::function<void()> action);
    void HidePopup();

  protected:
    void Start() override;

  private:
    platform::Routine ShowAniamtion(float time);
    void OpenPopup(const std::string& text);
    void CancelReveal();

    platform::TweenId reveal_;  // the pending show of the popup's button
    platform::UIEvent<>::ListenerId buttonListener_ = 0;
};

}  // namespace vexlo::flow

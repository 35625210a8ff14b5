// The fades of a screen's full-screen black mask, shared by the screens that have one: fadeIn
// darkens it from transparent to black in 1 second and then loads a scene (replacing the loaded
// ones), catching every press meanwhile; fadeOut runs it from black to transparent and hides
// it, letting presses through to the screen that comes up. A fade asked for while the mask is
// showing is ignored, so double presses never load a scene twice. The owner's tweens carry
// it: they die with the owner. Depends on platform/ (Image, the named-option tweens).
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Handle.h"
#include "platform/ui/Image.h"

namespace vexlo::platform {
class Behaviour;
}

namespace vexlo::flow {

class MaskFade {
  public:
    static constexpr float kSeconds = 1;

    // `afterLoad` runs right after the scene load was asked for (the level selection clears
    // the input lock there).
    static void fadeIn(platform::Behaviour& owner, const platform::Handle<platform::Image>& mask,
                       const std::string& sceneName, bool ignoreTimeScale,
                       std::function<void()> afterLoad = {});
    static void fadeOut(platform::Behaviour& owner, const platform::Handle<platform::Image>& mask,
                        bool ignoreTimeScale);
    // The mask in black with this alpha.
    static void OnUpdateTween(const platform::Handle<platform::Image>& mask, float value);
};

}  // namespace vexlo::flow

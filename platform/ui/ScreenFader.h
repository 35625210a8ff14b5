// The full-screen black fade: an Image stretched over its canvas, drawn above its siblings,
// whose alpha a value tween drives. The mask is active only while it shows: a fade to alpha 0
// hides it at the end. While active it catches the pointer, so nothing under it reacts during
// a fade. Depends on Image, RectTransform and the named-option tweens.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/tween/TweenArgs.h"

namespace vexlo::platform {

class Image;

class ScreenFader final : public Clonable<ScreenFader> {
  public:
    static constexpr const char* kDefaultName = "mask";

    bool ignoreTimeScale = false;

    // A new inactive mask as the last child of a canvas object (so it draws on top).
    static ScreenFader& Create(GameObject& canvasObject, std::string name = kDefaultName);

    // Shows the mask and runs its alpha from `from` to `to` in `seconds`; onComplete after.
    // A new fade replaces a running one (whose onComplete then never runs).
    void Fade(float from, float to, float seconds, std::function<void()> onComplete = {});
    void FadeToBlack(float seconds, std::function<void()> onComplete = {}) {
        Fade(0, 1, seconds, std::move(onComplete));
    }
    void FadeFromBlack(float seconds, std::function<void()> onComplete = {}) {
        Fade(1, 0, seconds, std::move(onComplete));
    }
    bool IsFading() const;
    // The mask's alpha now (0 when it has no image).
    float alpha() const;

  private:
    void SetAlpha(float a) const;

    TweenId tween_;
};

}  // namespace vexlo::platform

// ScreenFader: one value tween on the mask's alpha.
#include "platform/ui/ScreenFader.h"

#include "platform/runtime/Engine.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace vexlo::platform {

// Drives a full-screen black Image by tweening its alpha. Create builds the mask transparent and
// inactive, as the last sibling; Fade activates it and starts the tween, whose updates go through
// SetAlpha. tween_ holds the current fade and is cleared on completion, so IsFading is false by
// the time the caller's callback runs.
ScreenFader& ScreenFader::Create(GameObject& canvasObject, std::string name) {
    GameObject& mask = canvasObject.CreateChild(std::move(name));
    RectTransform::Of(mask).Stretch();
    Image& image = mask.AddComponent<Image>();
    image.color = Color::Black(0);
    ScreenFader& fader = mask.AddComponent<ScreenFader>();
    mask.SetAsLastSibling();
    mask.SetActive(false);
    return fader;
}

void ScreenFader::SetAlpha(float a) const {
    if (Image* image = GetComponent<Image>()) image->color = Color::Black(a);
}

float ScreenFader::alpha() const {
    const Image* image = GetComponent<Image>();
    return image ? image->color.a : 0;
}

bool ScreenFader::IsFading() const {
    return tween_ && engine().tweener.IsRunning(tween_);
}

void ScreenFader::Fade(float from, float to, float seconds, std::function<void()> onComplete) {
    if (tween_) engine().tweener.Stop(tween_);
    gameObject().SetActive(true);
    // Sets the starting alpha at once, so the mask doesn't show the last fade's value until the
    // first update.
    SetAlpha(from);
    Handle<GameObject> self(gameObject());
    // Only a fade that ends transparent hides the mask; one to 1 or 0.5 leaves it active, covering
    // the screen.
    const bool hideAtEnd = to <= 0;
    tween_ = engine().tweener.ValueTo(
        self,
        TweenArgs{.from = from,
                  .to = to,
                  .time = seconds,
                  .easetype = EaseType::Linear,
                  .onComplete =
                      [this, self, hideAtEnd, done = std::move(onComplete)] {
                          // Cleared before the callback, which may start another fade and store
                          // its id here.
                          tween_ = {};
                          // Hiding also comes before the callback: the other way round, a fade
                          // started there would have its mask switched off.
                          if (hideAtEnd && self) self->SetActive(false);
                          if (done) done();
                      },
                  .onUpdate = [this](float v) { SetAlpha(v); },
                  .ignoretimescale = ignoreTimeScale},
        Handle<Behaviour>(this));
}

}  // namespace vexlo::platform

// A picture button: shows Hoverimg while pressed or hovered and Normalimg at rest, calls
// OnButtonClick when a press is released on it and OnDoubleClick when two releases come less
// than 0.3 s apart (a third quick release starts a new pair). It works on whatever picture its
// object shows: a SpriteRenderer (a sprite object with a 2D collider, picked through the camera)
// or a UI Image. A hover left behind by a touch is cleared on the first frame no finger is down.
// Keys press it as a tap would (platform::Pressable). Depends on platform/ (pointer handlers,
// SpriteRenderer, Image, Input).
#pragma once

#include <functional>

#include "platform/render/Sprite.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Pressable.h"

namespace vexlo::frontend {

class ButtonElement : public platform::Clonable<ButtonElement>, public platform::Pressable {
  public:
    using ButtonClick = std::function<void()>;
    static constexpr float kDoubleClickSeconds = 0.3f;

    float doubleClickStart = -1;  // time of the last release that began a pair; -1 after a pair
    ButtonClick OnButtonClick;
    ButtonClick OnDoubleClick;
    platform::Sprite Hoverimg;
    platform::Sprite Normalimg;  // taken from the object's picture on the first frame when unset

    void setNormal();
    void setHover();
    bool CanPress() const override { return isActiveAndEnabled(); }

  protected:
    void Start() override;
    void Update() override;
    void OnPointerEnter(const platform::PointerEventData&) override { setHover(); }
    void OnPointerDown(const platform::PointerEventData&) override { setHover(); }
    void OnPointerExit(const platform::PointerEventData&) override { setNormal(); }
    void OnPointerUp(const platform::PointerEventData&) override;
    void OnPointerClick(const platform::PointerEventData&) override;

  private:
    // The picture shown now, and showing another; false when the object has none.
    const platform::Sprite* Shown() const;
    void Show(const platform::Sprite& sprite);
};

}  // namespace vexlo::frontend

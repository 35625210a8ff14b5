// Picture buttons: hover and normal pictures, clicks and double clicks.
#include "frontend/ButtonElement.h"

#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Image.h"

namespace vexlo::frontend {

// A SpriteRenderer wins over an Image here and in Show, so the picture compared in setNormal is
// the one that gets replaced. The result points into the component and is not a copy.
const platform::Sprite* ButtonElement::Shown() const {
    if (const auto* r = gameObject().GetComponent<platform::SpriteRenderer>()) return &r->sprite;
    if (const auto* i = gameObject().GetComponent<platform::Image>()) return &i->sprite;
    return nullptr;
}

void ButtonElement::Show(const platform::Sprite& sprite) {
    if (auto* r = gameObject().GetComponent<platform::SpriteRenderer>()) {
        r->sprite = sprite;
    } else if (auto* i = gameObject().GetComponent<platform::Image>()) {
        i->sprite = sprite;
    }
}

void ButtonElement::Start() {
    // A Normalimg set beforehand is kept.
    if (const platform::Sprite* shown = Shown(); shown && !Normalimg.valid()) Normalimg = *shown;
}

void ButtonElement::setHover() {
    if (Hoverimg.valid()) Show(Hoverimg);
}

void ButtonElement::setNormal() {
    const platform::Sprite* shown = Shown();
    // Restores only when the hover picture is showing, because Update calls this on every frame
    // without a touch and would otherwise overwrite a different picture set on the object.
    if (Normalimg.valid() && shown && *shown == Hoverimg) Show(Normalimg);
}

void ButtonElement::Update() {
    if (engine().input.GetTouchCount() == 0) setNormal();
}

void ButtonElement::OnPointerUp(const platform::PointerEventData&) {
    setNormal();
    const auto now = static_cast<float>(engine().time.time);
    // Releases at 10.0, 10.2 and 10.4 s: the first is stored, the second is 0.2 s later and makes
    // the pair, and the third is measured against -1, so it starts a new pair.
    if (now - doubleClickStart < kDoubleClickSeconds) {
        doubleClickStart = -1;
        if (OnDoubleClick) OnDoubleClick();
    } else {
        doubleClickStart = now;
    }
}

void ButtonElement::OnPointerClick(const platform::PointerEventData&) {
    setNormal();
    if (OnButtonClick) OnButtonClick();
}

}  // namespace vexlo::frontend

// A UI picture: the sprite stretched over the object's rectangle (or fitted inside it with
// preserveAspect), tinted by the effective colour; without a sprite a flat rectangle of that
// colour (a full-screen black Image is the fade mask). Depends on Graphic, Sprite.
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/render/Sprite.h"

namespace vexlo::platform {

class Image final : public Clonable<Image, Graphic> {
  public:
    Sprite sprite;  // none: a flat rectangle
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's pixel size (in canvas units).
    void SetNativeSize();

    void Render(Graphics& graphics, const Camera* camera) const override;
};

}  // namespace vexlo::platform

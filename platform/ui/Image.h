// A UI picture: the sprite stretched over the object's rectangle (or fitted inside it with
// preserveAspect), tinted by the effective colour; with a material the sprite repeats over the
// rectangle as a wrapped texture, shifted by the material's offset; without a sprite a flat
// rectangle of that colour (a full-screen black Image is the fade mask); with cover it keeps its
// aspect and fills the rectangle, cropped. Depends on Graphic,
// Sprite, Material.
#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace vexlo::platform {

class Image final : public Clonable<Image, Graphic> {
  public:
    Sprite sprite;  // none: a flat rectangle
    bool preserveAspect = false;
    // Keeps the sprite's aspect and fills the whole rectangle, cutting the picture's sides (or
    // its top and bottom) equally: a full-screen picture on any window.
    bool cover = false;
    // None: the sprite is drawn once. A cloned image shares its original's material.
    std::shared_ptr<Material> material;

    // Sizes the rectangle to the sprite's pixel size (in canvas units).
    void SetNativeSize();

    void Render(Graphics& graphics, const Camera* camera) const override;
};

}  // namespace vexlo::platform

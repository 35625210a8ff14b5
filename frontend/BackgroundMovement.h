// Scrolls a repeating background: on its first frame it takes the image's material (making one
// when the image has none) and sets the texture offset to (1, 1); every frame it adds
// speed x 0.02 along each axis that moves (a step per frame, not per second), held still while
// the splash fades away over it; when disabled the offset returns to (1, 1). Only whole repeats
// are ever taken off the offset, which keeps a long session's offset precise without moving the
// picture. Depends on platform/ Image and Material.
#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Image.h"

namespace vexlo::frontend {

class BackgroundMovement : public platform::Clonable<BackgroundMovement> {
  public:
    static constexpr float kStepPerSpeed = 0.02f;  // offset per frame for a speed of 1
    static constexpr platform::Vector2 kRestOffset{1, 1};

    platform::Handle<platform::Image> backgroundImage;  // drawn with a repeating texture
    float speed = 0.1f;
    bool isMoveX = false;
    bool isMoveY = false;
    std::shared_ptr<platform::Material> bgMaterial;  // the image's, from the first frame

  protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace vexlo::frontend

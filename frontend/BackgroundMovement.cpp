// Moving the background's texture offset one step a frame.
#include "frontend/BackgroundMovement.h"

#include <cmath>

#include "frontend/StartSplash.h"

namespace vexlo::frontend {

namespace {

// v less whole repeats, kept in [1, 2): the same picture as v.
float Wrapped(float v) {
    return 1 + (v - 1 - std::floor(v - 1));
}

}  // namespace

void BackgroundMovement::Start() {
    platform::Image* image = backgroundImage.get();
    if (!image) return;
    if (!image->material) image->material = std::make_shared<platform::Material>();
    bgMaterial = image->material;
    bgMaterial->mainTextureOffset = kRestOffset;
}

void BackgroundMovement::Update() {
    // Held while the splash fades over it: the screen under the fade stays one unchanged
    // picture, so only the fading splash is drawn again each frame.
    if (!bgMaterial || StartSplash::handingOver) return;
    const float step = speed * kStepPerSpeed;
    platform::Vector2& offset = bgMaterial->mainTextureOffset;
    if (isMoveX) offset.x = Wrapped(offset.x + step);
    if (isMoveY) offset.y = Wrapped(offset.y + step);
}

void BackgroundMovement::OnDisable() {
    if (bgMaterial) bgMaterial->mainTextureOffset = kRestOffset;
}

}  // namespace vexlo::frontend

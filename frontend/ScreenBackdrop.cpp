// One sky behind the sliding screens.
#include "frontend/ScreenBackdrop.h"

#include <algorithm>
#include <cmath>

#include "frontend/BackgroundMovement.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace vexlo::frontend {

using platform::Vector2;

namespace {

// Redraws the sky each frame from where the image's corners fall on screen. LateUpdate measures
// the image and sets the tile size, Phase supplies the drift of the game's backdrop, and OffsetFor
// joins that drift with the corner position. Tiles are as tall as the screen, so a height of 1920
// gives a width of 1080.
Vector2 TilePixels(float screenHeight) {
    return {screenHeight * ScreenBackdrop::kTileShape.x / ScreenBackdrop::kTileShape.y,
            screenHeight};
}

}  // namespace

Vector2 ScreenBackdrop::OffsetFor(Vector2 corner, float screenHeight, Vector2 phase) {
    const Vector2 tile = TilePixels(screenHeight);
    if (tile.x <= 0 || tile.y <= 0) return phase;
    Vector2 offset = phase + Vector2{corner.x / tile.x, corner.y / tile.y};
    // Whole repeats change nothing on screen; keeping the fraction keeps it precise.
    offset.x -= std::floor(offset.x);
    // With a corner at x = -540 and a tile 1080 wide, the shift is -0.5; its floor is -1, which
    // leaves 0.5.
    offset.y -= std::floor(offset.y);
    return offset;
}

void ScreenBackdrop::Awake() {
    // Each instance gets its own material, because every screen needs a different offset.
    material_ = std::make_shared<platform::Material>();
    if (auto* image = GetComponent<platform::Image>()) image->material = material_;
}

Vector2 ScreenBackdrop::Phase() {
    // The game screen's backdrop comes with its scene, a few frames after the menus: looked for
    // now and then until it is there.
    const auto frame = engine().time.frameCount;
    // The search runs again whenever the handle is empty, at most once in kSearchFrames frames.
    if (!drift_ && frame >= nextSearch_) {
        drift_ = engine().scenes.FindObjectOfType<BackgroundMovement>();
        nextSearch_ = frame + kSearchFrames;
    }
    const BackgroundMovement* drift = drift_.get();
    if (!drift || !drift->bgMaterial || !drift->isActiveAndEnabled()) return {};
    return drift->bgMaterial->mainTextureOffset;
}

void ScreenBackdrop::LateUpdate() {
    const auto* rt = GetComponent<platform::RectTransform>();
    const auto corners = rt ? rt->GetScreenCorners() : std::nullopt;
    if (!corners) return;
    Vector2 lo = (*corners)[0];
    Vector2 hi = lo;
    for (const Vector2& c : *corners) {
        // Taking the minimum and maximum avoids relying on the order of the corners.
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    const Vector2 pixels = hi - lo;
    const Vector2 units = rt->rect().size();
    const float screenHeight = engine().screenSize().y;
    if (pixels.x <= 0 || pixels.y <= 0 || screenHeight <= 0) return;
    const Vector2 tile = TilePixels(screenHeight);
    // Converts screen pixels to the image's units: a 1080 pixel tile on an image 720 units wide
    // that covers 1080 pixels becomes 720 units.
    material_->tileSize = {tile.x * units.x / pixels.x, tile.y * units.y / pixels.y};
    material_->mainTextureOffset = OffsetFor(lo, screenHeight, Phase());
}

}  // namespace vexlo::frontend

// Draws one engine's frame through a Graphics: clears with the background of the lowest-depth
// camera, then for each enabled camera (lowest depth first) the world renderers in order, then
// the overlay renderers. Order: sorting layer, sortingOrder, distance from the camera (farther
// first, so a smaller z in front of the default camera draws on top), hierarchy order. Renderers
// that are disabled, inactive or doomed are skipped. Renderers under an object whose scale a tween
// animates are drawn with the size they will reach (Graphics::SetScaleAnimation), so the
// backend makes their pictures once. Depends on Engine, Camera, Renderer, the tween facilities.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Graphics.h"
#include "platform/render/SortingLayers.h"

namespace vexlo::platform {

class Camera;
class Engine;
class GameObject;
class Renderer;

class SceneRenderer {
  public:
    static constexpr Color kNoCameraColor = Color::Black();

    SortingLayers layers;

    // Renderers that are not drawn (inactive, disabled: a screen not opened yet) are shown to
    // the graphics as being prepared after every scene load and now and then, so it can make
    // their pictures ahead.
    static constexpr int kPrepareFrames = 240;

    void Draw(Engine& engine, Graphics& graphics);
    // Shows every renderer that is not drawn to graphics, as being prepared.
    void Prepare(Engine& engine, Graphics& graphics) const;
    // World renderers in the order camera draws them (camera nullptr: overlays).
    std::vector<Renderer*> DrawOrder(Engine& engine, const Camera* camera) const;

    // A running scale tween: its target and the local scale it ends at.
    struct Scaling {
        const GameObject* target = nullptr;
        Vector3 end;
    };
    // How much larger than now a renderer will be drawn when the scale tweens on it and its
    // parents end (at least 1); 0 when none animates it (see Graphics::SetScaleAnimation).
    static float ScaleReach(const Renderer& r, const std::vector<Scaling>& scaling);

  private:
    std::uint64_t preparedAt_ = 0;  // SceneManager::loadCount() at the last Prepare
    int sincePrepare_ = 0;
};

}  // namespace vexlo::platform

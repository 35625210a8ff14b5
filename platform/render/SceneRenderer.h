// Draws one engine's frame through a Graphics: clears with the background of the lowest-depth
// camera, then for each enabled camera (lowest depth first) the world renderers in order, then
// the overlay renderers. Order: sorting layer, sortingOrder, distance from the camera (farther
// first, so a smaller z in front of the default camera draws on top), hierarchy order. Renderers
// that are disabled, inactive or doomed are skipped. Depends on Engine, Camera, Renderer.
#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Graphics.h"
#include "platform/render/SortingLayers.h"

namespace vexlo::platform {

class Camera;
class Engine;
class Renderer;

class SceneRenderer {
  public:
    static constexpr Color kNoCameraColor = Color::Black();

    SortingLayers layers;

    void Draw(Engine& engine, Graphics& graphics) const;
    // World renderers in the order camera draws them (camera nullptr: overlays).
    std::vector<Renderer*> DrawOrder(Engine& engine, const Camera* camera) const;
};

}  // namespace vexlo::platform

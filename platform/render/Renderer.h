// Base of everything that draws: sprite renderers and UI widgets. World renderers are drawn
// through each camera; overlay renderers (screen-space UI) once after all cameras, in screen
// pixels. SceneRenderer orders them by sorting layer, then sortingOrder, then (world only)
// distance from the camera, farther first, then hierarchy order. Depends on Behaviour, Graphics.
#pragma once

#include <string>

#include "platform/render/Graphics.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Behaviour.h"

namespace vexlo::platform {

class Camera;

class Renderer : public Behaviour {
  public:
    std::string sortingLayerName = SortingLayers::kDefault;
    int sortingOrder = 0;

    // The sorting it draws with: its own fields (a UI graphic takes its canvas's).
    virtual const std::string& SortingLayer() const { return sortingLayerName; }
    virtual int SortingOrder() const { return sortingOrder; }
    // True for screen-space drawing that ignores cameras.
    virtual bool IsOverlay() const { return false; }
    // Draws this renderer; camera is nullptr for overlays.
    virtual void Render(Graphics& graphics, const Camera* camera) const = 0;

  protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;
};

}  // namespace vexlo::platform

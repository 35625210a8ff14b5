// Base of the drawn UI widgets (Image, Text): a Renderer on an object with a RectTransform under
// a Canvas. It draws its rectangle in the canvas's mode (overlay in screen pixels, otherwise
// through the canvas's camera), takes its sorting from the canvas, and multiplies its colour by
// a state tint (set by selectables for the pressed look) and by the canvas groups above it.
// raycastTarget graphics catch the pointer (see EventSystem). Depends on Renderer,
// RectTransform, Canvas, CanvasGroup.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "platform/math/Color.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiChain.h"

namespace vexlo::platform {

class Canvas;
class CanvasGroup;
class RectTransform;

class Graphic : public Renderer {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The object's RectTransform (added in Awake when missing), or nullptr before that.
    RectTransform* rectTransform() const;
    // The nearest canvas at or above the object, or nullptr.
    Canvas* canvas() const;

    bool IsOverlay() const override;
    // Whether this camera (nullptr: the overlay pass) draws this graphic.
    bool DrawnBy(const Camera* camera) const;
    // What is drawn: colour times state tint, alpha times the canvas groups' alpha.
    Color EffectiveColor() const;
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

    // Screen corners (pixels, origin bottom-left): bottom-left, top-left, top-right,
    // bottom-right; none outside a canvas.
    std::optional<std::array<Vector2, 4>> ScreenCorners() const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // Copies the sorting layer and order of the canvas into the fields (done when enabled);
    // drawing and picking read the canvas's own through SortingLayer and SortingOrder.
    void SyncSorting();
    const std::string& SortingLayer() const override;
    int SortingOrder() const override;
    // The canvas groups at and above the object, nearest first.
    std::span<CanvasGroup* const> canvasGroups() const { return chain_.groups(gameObject()); }

  protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    void Awake() override;
    void OnEnable() override { SyncSorting(); }

    // The rectangle on screen in picture order (top-left, top-right, bottom-right,
    // bottom-left), when this camera draws the graphic.
    std::optional<Quad> ScreenQuad(const Camera* camera) const;

  private:
    Color stateTint_ = Color::White();
    mutable UiChain chain_;
};

}  // namespace vexlo::platform

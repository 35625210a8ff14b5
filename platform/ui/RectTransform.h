// Rectangle layout of a UI object on top of its Transform: anchors (fractions of the parent's
// rectangle), a pivot, anchoredPosition (the pivot's offset from the anchors' reference point)
// and sizeDelta (the size beyond the anchors' span). The Transform's local position stays the
// truth for placement, so move tweens and SetParent work on UI objects as on any other; a
// change of the parent's rectangle (screen resize) or of the anchors keeps anchoredPosition.
// The rectangle is computed on demand through the parents; there is no layout pass. A root
// canvas sizes its own rectangle. Depends on Component, Transform, Canvas (for screen points).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace vexlo::platform {

class Canvas;

class RectTransform final : public Clonable<RectTransform, Component> {
  public:
    RectTransform() = default;
    RectTransform(const RectTransform& other)
        : Clonable(other),
          anchorMin(other.anchorMin),
          anchorMax(other.anchorMax),
          pivot(other.pivot),
          sizeDelta(other.sizeDelta),
          anchored_(other.anchored_),
          lastLocal_(other.lastLocal_) {}

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // The rectangle in local units, relative to the pivot (so x = -pivot.x * width).
    Rect rect() const;
    // The parent's rectangle in the parent's local units (empty at the origin without one).
    Rect parentRect() const;
    // Sets sizeDelta so that the rectangle gets this size with the current anchors.
    void SetSize(Vector2 size);
    // Anchors at the corners of the parent, no margins: the rectangle fills its parent.
    void Stretch();

    // Corners bottom-left, top-left, top-right, bottom-right: in local units, in world space,
    // and on screen (pixels, origin bottom-left) through the canvas; none outside a canvas.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    std::optional<std::array<Vector2, 4>> GetScreenCorners() const;
    // A screen point in local units on the rectangle's plane; none outside a canvas or when
    // the view runs parallel to the plane.
    std::optional<Vector2> ScreenPointToLocal(Vector2 screen) const;

    // The nearest canvas at or above this object, or nullptr.
    Canvas* canvas() const;

  private:
    // Reconciles the Transform with the layout: a local position moved by someone else
    // becomes the new anchoredPosition; then the Transform is placed from it. Returns the
    // parent's rectangle.
    Rect Sync() const;
    Vector2 AnchorReference(const Rect& parent) const;

    // Its own canvas (a root canvas lays itself out), the nearest canvas at or above it and
    // the parent's RectTransform, looked up again after the hierarchy changed.
    struct Links {
        std::uint64_t version = 0;
        Canvas* own = nullptr;
        Canvas* nearest = nullptr;
        const RectTransform* parent = nullptr;
    };
    const Links& links() const;

    mutable Vector2 anchored_;
    mutable std::optional<Vector2> lastLocal_;  // the local xy written by the last Sync
    mutable Links links_;
};

}  // namespace vexlo::platform

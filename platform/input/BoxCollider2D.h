// A box in its object's local xy plane (offset and size in local units, scaled and rotated with
// the object) that the 2D pick can hit. SpriteRenderer fits it to its sprite with FitBounds.
#pragma once

#include <optional>

#include "platform/scene/Behaviour.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace vexlo::platform {

class BoxCollider2D : public Clonable<BoxCollider2D> {
  public:
    Vector2 size{1, 1};
    Vector2 offset;

    // Sets the box to local bounds given by their centre and size.
    void FitBounds(Vector2 center, Vector2 boundsSize) {
        offset = center;
        size = boundsSize;
    }

    // Distance along the ray to where it crosses the box (the ray's direction must be a unit
    // vector), or none when it misses, runs parallel to the box's plane or the box is behind.
    std::optional<float> Raycast(const Ray& ray, Vector3* hitPoint = nullptr) const;
    // The world point (its z ignored) lies inside the box seen along the z axis.
    bool OverlapPoint(Vector2 worldPoint) const;
};

}  // namespace vexlo::platform

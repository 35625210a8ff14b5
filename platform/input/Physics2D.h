// The 2D pick: which enabled box collider a ray or a world point hits. The nearest hit along
// the ray wins; at equal distance the collider met later in scene order (drawn later, so on
// top) wins. Reads the scenes of one engine; no physics simulation.
#pragma once

#include <limits>
#include <vector>

#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace vexlo::platform {

class BoxCollider2D;
class GameObject;
class SceneManager;

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Vector3 point;
    float distance = 0;

    explicit operator bool() const { return collider != nullptr; }
    GameObject* gameObject() const;
};

class Physics2D {
  public:
    static RaycastHit2D GetRayIntersection(
        const SceneManager& scenes, const Ray& ray,
        float maxDistance = std::numeric_limits<float>::infinity());
    // Every hit, nearest first.
    static std::vector<RaycastHit2D> GetRayIntersectionAll(
        const SceneManager& scenes, const Ray& ray,
        float maxDistance = std::numeric_limits<float>::infinity());
    // The collider under a world point looking along +z (the one nearest the viewer at -z).
    static BoxCollider2D* OverlapPoint(const SceneManager& scenes, Vector2 point);
};

}  // namespace vexlo::platform

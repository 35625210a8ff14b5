// Box collider hit tests in the collider's local space.
#include "platform/input/BoxCollider2D.h"

#include <cmath>
#include <limits>

#include "platform/scene/GameObject.h"

namespace vexlo::platform {

// Moves the ray into local space, where the box lies in the plane z = 0, finds the crossing there
// and takes it back to world space to measure the distance. OverlapPoint reuses this with two rays
// along z.
std::optional<float> BoxCollider2D::Raycast(const Ray& ray, Vector3* hitPoint) const {
    const Matrix4x4 toWorld = transform().localToWorldMatrix();
    const Matrix4x4 toLocal = toWorld.InverseAffine();
    const Vector3 o = toLocal.MultiplyPoint(ray.origin);
    const Vector3 d = toLocal.MultiplyVector(ray.direction);
    if (std::abs(d.z) < 1e-12f) return std::nullopt;
    const float s = -o.z / d.z;  // ray parameter in local units of d
    if (s < 0) return std::nullopt;
    const Vector3 p = o + d * s;
    // abs accepts negative sizes, and the small margin counts hits on the edge.
    if (std::abs(p.x - offset.x) > std::abs(size.x) / 2 + 1e-6f ||
        std::abs(p.y - offset.y) > std::abs(size.y) / 2 + 1e-6f) {
        return std::nullopt;
    }
    const Vector3 world = toWorld.MultiplyPoint(p);
    if (hitPoint) *hitPoint = world;
    return Vector3::Distance(world, ray.origin);
}

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    const float far = 1e6f;
    // A box behind one ray's far starting point is caught by the opposite ray.
    return Raycast({{worldPoint.x, worldPoint.y, -far}, {0, 0, 1}}).has_value() ||
           Raycast({{worldPoint.x, worldPoint.y, far}, {0, 0, -1}}).has_value();
}

}  // namespace vexlo::platform

// 2D pick over every enabled collider of the active objects (the engine keeps their list).
#include "platform/input/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/input/BoxCollider2D.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneManager.h"

namespace vexlo::platform {

GameObject* RaycastHit2D::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const SceneManager& scenes,
                                                           const Ray& ray, float maxDistance) {
    std::vector<RaycastHit2D> hits;
    for (BoxCollider2D* c : scenes.lifecycle().enabled().Of<BoxCollider2D>()) {
        if (Lifecycle::IsDoomed(*c)) continue;
        Vector3 point;
        if (auto d = c->Raycast(ray, &point); d && *d <= maxDistance) {
            hits.push_back({c, point, *d});
        }
    }
    // Later in scene order first among equals, then a stable sort by distance keeps that.
    std::reverse(hits.begin(), hits.end());
    // Distances are compared at 0.0001 world units, so float noise does not decide a tie.
    auto key = [](const RaycastHit2D& h) { return std::llround(double(h.distance) * 1e4); };
    std::stable_sort(hits.begin(), hits.end(),
                     [&](const RaycastHit2D& a, const RaycastHit2D& b) { return key(a) < key(b); });
    return hits;
}

RaycastHit2D Physics2D::GetRayIntersection(const SceneManager& scenes, const Ray& ray,
                                           float maxDistance) {
    auto hits = GetRayIntersectionAll(scenes, ray, maxDistance);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

BoxCollider2D* Physics2D::OverlapPoint(const SceneManager& scenes, Vector2 point) {
    const Ray ray{{point.x, point.y, -1e6f}, {0, 0, 1}};
    return GetRayIntersection(scenes, ray).collider;
}

}  // namespace vexlo::platform

// An axis-aligned box given by its centre and size (world or local units by context), as
// renderers report their extent. Value type; no engine dependency.
#pragma once

#include <algorithm>
#include <span>

#include "platform/math/Vector3.h"

namespace vexlo::platform {

struct Bounds {
    Vector3 center;
    Vector3 size;

    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }

    // The smallest box holding every point (an empty list gives an empty box at the origin).
    static Bounds Enclosing(std::span<const Vector3> points) {
        if (points.empty()) return {};
        Vector3 lo = points[0];
        Vector3 hi = points[0];
        for (const Vector3& p : points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        return {(lo + hi) * 0.5f, hi - lo};
    }
    // The point lies inside or on the box (x and y only).
    bool Contains2D(const Vector3& p) const {
        const Vector3 lo = min();
        const Vector3 hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
};

}  // namespace vexlo::platform

// A ray in world space: an origin and a unit direction. Value type.
#pragma once

#include "platform/math/Vector3.h"

namespace vexlo::platform {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace vexlo::platform

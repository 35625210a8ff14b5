// A 3D vector of floats. Positions compare equal when closer than 0.00001 world units.
#pragma once

#include <cmath>

#include "platform/math/Vector2.h"

namespace vexlo::platform {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static constexpr float kEqualityEpsilon = 0.00001f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vector3(Vector2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    constexpr Vector2 xy() const { return {x, y}; }

    // Component-wise product (scales).
    constexpr Vector3 Scaled(const Vector3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Length(); }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return a + (b - a) * t;
    }

    // The engine's position equality: closer than 0.00001.
    bool Approximately(const Vector3& o) const { return Distance(*this, o) < kEqualityEpsilon; }
    bool operator==(const Vector3& o) const { return Approximately(o); }
    // Bit for bit (but +0 == -0): what kept results compare, since a nudge below the
    // approximate equality still moves a picture.
    constexpr bool Exactly(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
};

}  // namespace vexlo::platform

// A unit quaternion for rotations, with Euler angles in degrees applied z first, then x, then y
// (so Euler(x, y, z) = Ry * Rx * Rz). Pure value code over <cmath>; no normalisation drift control
// beyond Normalized(), which the transform applies when it combines rotations.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/math/Vector3.h"

namespace vexlo::platform {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    constexpr bool Exactly(const Quaternion& o) const {
        return x == o.x && y == o.y && z == o.z && w == o.w;
    }

    static Quaternion AngleAxis(float degrees, const Vector3& axis) {
        const float half = degrees * std::numbers::pi_v<float> / 360.0f;
        const float len = axis.Length();
        if (len == 0) return Identity();
        const float s = std::sin(half) / len;
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
    }

    // z first, then x, then y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
    }
    static Quaternion Euler(const Vector3& degrees) {
        return Euler(degrees.x, degrees.y, degrees.z);
    }

    // Hamilton product: (a * b) rotates by b first, then by a.
    constexpr Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }

    Vector3 operator*(const Vector3& v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v), with q the vector part.
        const Vector3 q{x, y, z};
        const Vector3 t = Cross(q, v) * 2.0f;
        return v + t * w + Cross(q, t);
    }

    constexpr Quaternion Conjugate() const { return {-x, -y, -z, w}; }
    // The inverse of a unit quaternion.
    constexpr Quaternion Inverse() const { return Conjugate(); }

    Quaternion Normalized() const {
        const float n = std::sqrt(x * x + y * y + z * z + w * w);
        if (n == 0) return Identity();
        return {x / n, y / n, z / n, w / n};
    }

    // Euler angles in degrees, each in [0, 360), such that Euler(result) is this rotation.
    Vector3 EulerAngles() const {
        // Rotation matrix entries needed for R = Ry * Rx * Rz.
        const float m01 = 2 * (x * y - z * w);
        const float m00 = 1 - 2 * (y * y + z * z);
        const float m02 = 2 * (x * z + y * w);
        const float m10 = 2 * (x * y + z * w);
        const float m11 = 1 - 2 * (x * x + z * z);
        const float m12 = 2 * (y * z - x * w);
        const float m22 = 1 - 2 * (x * x + y * y);
        const float sx = std::clamp(-m12, -1.0f, 1.0f);
        float ax = std::asin(sx);
        float ay = 0;
        float az = 0;
        if (std::abs(sx) < 0.9999f) {
            ay = std::atan2(m02, m22);
            az = std::atan2(m10, m11);
        } else {
            // Gimbal lock: put the whole turn about the vertical axis into y.
            ay = std::atan2(sx > 0 ? m01 : -m01, m00);
        }
        constexpr float kDeg = 180.0f / std::numbers::pi_v<float>;
        return {Wrap(ax * kDeg), Wrap(ay * kDeg), Wrap(az * kDeg)};
    }

    // Same rotation (q and -q both count), within a small angle.
    bool Approximately(const Quaternion& o, float eps = 1e-5f) const {
        const float dot = x * o.x + y * o.y + z * o.z + w * o.w;
        return std::abs(std::abs(dot) - 1.0f) < eps;
    }

  private:
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Wrap(float deg) {
        float r = std::fmod(deg, 360.0f);
        if (r < 0) r += 360.0f;
        if (r >= 359.99995f) r = 0;
        return r;
    }
};

}  // namespace vexlo::platform

// An affine 4x4 matrix (rows of columns, points as column vectors: p' = M * p) for the transform
// hierarchy and the camera. Only what the engine needs: TRS composition, products, the affine
// inverse and point/direction mapping. Pure value code; a singular matrix inverts to identity.
#pragma once

#include <array>
#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace vexlo::platform {

struct Matrix4x4 {
    std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    static constexpr Matrix4x4 Identity() { return {}; }

    // Translation * Rotation * Scale.
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
        const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        Matrix4x4 r;
        r.m[0] = {(1 - 2 * (yy + zz)) * s.x, 2 * (xy - wz) * s.y, 2 * (xz + wy) * s.z, t.x};
        r.m[1] = {2 * (xy + wz) * s.x, (1 - 2 * (xx + zz)) * s.y, 2 * (yz - wx) * s.z, t.y};
        r.m[2] = {2 * (xz - wy) * s.x, 2 * (yz + wx) * s.y, (1 - 2 * (xx + yy)) * s.z, t.z};
        r.m[3] = {0, 0, 0, 1};
        return r;
    }

    Matrix4x4 operator*(const Matrix4x4& b) const {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += m[i][k] * b.m[k][j];
                r.m[i][j] = sum;
            }
        }
        return r;
    }

    Vector3 MultiplyPoint(const Vector3& p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }

    Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }

    // Inverse of an affine matrix (last row 0 0 0 1). A zero scale makes the linear part singular;
    // the result is then the identity, so a collapsed object maps nothing instead of NaNs.
    Matrix4x4 InverseAffine() const {
        const auto& a = m;
        const float c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
        const float c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
        const float c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
        const float det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
        if (std::abs(det) < 1e-20f) return Identity();
        const float inv = 1.0f / det;
        Matrix4x4 r;
        r.m[0] = {c00 * inv, (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv,
                  (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv, 0};
        r.m[1] = {c01 * inv, (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv,
                  (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv, 0};
        r.m[2] = {c02 * inv, (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv,
                  (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv, 0};
        const Vector3 t = r.MultiplyVector({a[0][3], a[1][3], a[2][3]});
        r.m[0][3] = -t.x;
        r.m[1][3] = -t.y;
        r.m[2][3] = -t.z;
        return r;
    }
};

}  // namespace vexlo::platform

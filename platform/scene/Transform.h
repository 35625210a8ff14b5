// Placement of one game object: local position, rotation (Euler angles in degrees, applied z
// first, then x, then y), local scale, and the world values derived through the parents. The
// hierarchy itself lives in GameObject; this class only reads it. The world matrix is kept with
// what it was made from (the local values, the parent and the parent's matrix stamp) and made
// again only when one of them differs: the local values are plain fields anyone may write, so a
// read compares them instead of trusting a flag. lossyScale is exact without skew, as usual.
#pragma once

#include <cstdint>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace vexlo::platform {

class GameObject;

class Transform {
  public:
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1, 1, 1};

    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    // The parent's transform, or nullptr for a root.
    Transform* parent() const;

    Vector3 localEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRotation = Quaternion::Euler(degrees); }

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;

    Matrix4x4 localToWorldMatrix() const;
    // Changes whenever the world matrix does (never 0): what depends on this transform's world
    // placement can keep its result until it changes.
    std::uint64_t worldStamp() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // Directions ignore position and scale; vectors ignore position only.
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;
    Vector3 TransformVector(const Vector3& local) const;
    Vector3 InverseTransformVector(const Vector3& world) const;

    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }

  private:
    friend class GameObject;
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Matrix4x4 ParentToWorld() const;
    // The world matrix, made again when the local values, the parent or its matrix changed.
    const Matrix4x4& World() const;

    // What the kept world matrix was made from; stamp 0: never made. Stamps are unique across
    // transforms, so a child made under another parent at the same address makes its own again.
    struct WorldCache {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        const Transform* parent = nullptr;
        std::uint64_t parentStamp = 0;
        std::uint64_t stamp = 0;
        Matrix4x4 world;
    };

    GameObject* owner_;
    mutable WorldCache cache_;
};

}  // namespace vexlo::platform

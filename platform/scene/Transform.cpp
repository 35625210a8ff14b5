// Transform: world values by walking up the parents.
#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"

namespace vexlo::platform {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Matrix4x4 Transform::ParentToWorld() const {
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() : Matrix4x4::Identity();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    return ParentToWorld() * Matrix4x4::TRS(localPosition, localRotation, localScale);
}

Vector3 Transform::position() const {
    return ParentToWorld().MultiplyPoint(localPosition);
}

void Transform::SetPosition(const Vector3& world) {
    localPosition = ParentToWorld().InverseAffine().MultiplyPoint(world);
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? (p->rotation() * localRotation).Normalized() : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    const Transform* p = parent();
    localRotation = p ? (p->rotation().Inverse() * world).Normalized() : world.Normalized();
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale().Scaled(localScale) : localScale;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return localToWorldMatrix().MultiplyPoint(local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return worldToLocalMatrix().MultiplyPoint(world);
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return rotation().Inverse() * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    return localToWorldMatrix().MultiplyVector(local);
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
    return worldToLocalMatrix().MultiplyVector(world);
}

}  // namespace vexlo::platform

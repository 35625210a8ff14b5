// Transform: world values by walking up the parents, each matrix kept until what it was made from
// changes.
#include "platform/scene/Transform.h"

#include <atomic>

#include "platform/scene/GameObject.h"

namespace vexlo::platform {

namespace {

// Counting starts at 1, which leaves 0 free to mean a matrix that was never made. Relaxed order is
// enough because only uniqueness matters.
std::uint64_t NextStamp() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

const Matrix4x4& Transform::World() const {
    const Transform* p = parent();
    const Matrix4x4* parentWorld = p ? &p->World() : nullptr;
    // Read after p->World(), which may just have renewed the stamp; an earlier read would miss a
    // moved parent and keep a stale matrix.
    const std::uint64_t parentStamp = p ? p->cache_.stamp : 0;
    WorldCache& c = cache_;
    if (c.stamp != 0 && c.parent == p && c.parentStamp == parentStamp &&
        c.position.Exactly(localPosition) && c.rotation.Exactly(localRotation) &&
        c.scale.Exactly(localScale)) {
        return c.world;
    }
    const Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    // The parent goes on the left, so a point passes through the local placement first.
    c.world = parentWorld ? *parentWorld * local : local;
    c.position = localPosition;
    c.rotation = localRotation;
    c.scale = localScale;
    c.parent = p;
    c.parentStamp = parentStamp;
    // A fresh stamp makes each child's next read miss its cache, so changes spread downwards
    // without notifying children.
    c.stamp = NextStamp();
    return c.world;
}

Matrix4x4 Transform::ParentToWorld() const {
    const Transform* p = parent();
    return p ? p->World() : Matrix4x4::Identity();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    return World();
}

// World() runs first so that field writes since the last read show in the stamp.
std::uint64_t Transform::worldStamp() const {
    World();
    return cache_.stamp;
}

// Own rotation and scale play no part: under an unrotated root at x 10 with scale 2, local x 3
// gives 16.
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

// Solves parent * local = world for local, hence the inverse on the left.
void Transform::SetRotation(const Quaternion& world) {
    const Transform* p = parent();
    localRotation = p ? (p->rotation().Inverse() * world).Normalized() : world.Normalized();
}

// Multiplies scales per axis up to the root, leaving rotations out: 2 above 3 gives 6.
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

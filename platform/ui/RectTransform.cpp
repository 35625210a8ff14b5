// RectTransform: rectangles from anchors, on demand; Transform kept in step.
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace vexlo::platform {

namespace {

// Computes UI rectangles on demand and keeps the Transform's local position in step with them.
// Most queries go through Sync, which asks the parent for its rectangle and so brings the
// ancestors up to date first. The state is mutable because const queries also reconcile it. Code
// that reads the Transform directly must sync beforehand.
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

Vector2 Times(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

const RectTransform::Links& RectTransform::links() const {
    const std::uint64_t now = GameObject::HierarchyVersion();
    // The cached pointers are used only while the hierarchy version stands still. The copy
    // constructor leaves them out, so a copy looks up its own.
    if (links_.version == now) return links_;
    const GameObject* parent = gameObject().parent();
    links_.own = gameObject().GetComponent<Canvas>();
    links_.nearest = gameObject().GetComponentInParent<Canvas>();
    links_.parent = parent ? parent->GetComponent<RectTransform>() : nullptr;
    links_.version = now;
    return links_;
}

Rect RectTransform::parentRect() const {
    const RectTransform* p = links().parent;
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    // With a parent 200 wide and centred (x from -100), anchors 0 and 1 and pivot 0.5 give -100 +
    // 200 * 0.5 = 0.
    return parent.position() + Times(parent.size(), Lerp(anchorMin, anchorMax, pivot));
}

Rect RectTransform::Sync() const {
    // A root canvas applies its screen layout before anything below reads the rectangle or
    // position.
    if (Canvas* c = links().own; c && c->isRootCanvas()) {
        c->ApplyScreenLayout();
    }
    const Rect parent = parentRect();
    const Vector2 ref = AnchorReference(parent);
    Vector3& local = transform().localPosition;
    // A local position other than the last one written was set from outside, so it becomes the new
    // offset: reference -100 and local -50 give 50. If only the parent changed, the offset is kept
    // and the local position follows the reference.
    if (!lastLocal_ || local.xy() != *lastLocal_) anchored_ = local.xy() - ref;
    const Vector2 placed = ref + anchored_;
    local.x = placed.x;
    local.y = placed.y;
    lastLocal_ = placed;
    return parent;
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // Absorbs any outside move first; otherwise the second Sync would take that move for the
    // newest position and overwrite the one given here.
    Sync();
    anchored_ = position;
    Sync();
}

Rect RectTransform::rect() const {
    const Rect parent = Sync();
    // A parent 200 wide, anchors 0 and 1 and sizeDelta -20 give a width of 180; SetSize solves the
    // same sum for sizeDelta.
    const Vector2 size = Times(parent.size(), anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(Vector2 size) {
    sizeDelta = size - Times(parentRect().size(), anchorMax - anchorMin);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    // Comes after the anchors, which decide the reference point. Offset zero fits the parent's
    // edges for any pivot.
    SetAnchoredPosition({0, 0});
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {{{r.x, r.y, 0},
             {r.x, r.y + r.height, 0},
             {r.x + r.width, r.y + r.height, 0},
             {r.x + r.width, r.y, 0}}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Goes before the matrix is read, because it syncs the Transform.
    auto corners = GetLocalCorners();
    const Matrix4x4 m = transform().localToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint(c);
    return corners;
}

std::optional<std::array<Vector2, 4>> RectTransform::GetScreenCorners() const {
    const Canvas* c = canvas();
    if (!c) return std::nullopt;
    const auto world = GetWorldCorners();
    std::array<Vector2, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = c->WorldToScreen(world[i]);
    return out;
}

std::optional<Vector2> RectTransform::ScreenPointToLocal(Vector2 screen) const {
    const Canvas* c = canvas();
    if (!c) return std::nullopt;
    // The plane's origin and normal come from the Transform, which must be up to date first.
    Sync();
    const Vector3 origin = transform().position();
    const Vector3 normal = transform().rotation() * Vector3{0, 0, 1};
    const auto world = c->ScreenToWorld(screen, origin, normal);
    if (!world) return std::nullopt;
    return transform().InverseTransformPoint(*world).xy();
}

Canvas* RectTransform::canvas() const {
    return links().nearest;
}

}  // namespace vexlo::platform

// Pointer handler dispatch.
#include "platform/input/PointerDispatcher.h"

#include <algorithm>

#include "platform/scene/Behaviour.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/input/Physics2D.h"

namespace vexlo::platform {

PointerDispatcher::PointerDispatcher(Engine& engine) : engine_(engine) {
    AddRaycaster(0, [this](Vector2 screen) { return PickColliders(screen); });
}

void PointerDispatcher::AddRaycaster(int priority, Raycaster raycaster) {
    raycasters_.emplace_back(priority, std::move(raycaster));
    std::stable_sort(raycasters_.begin(), raycasters_.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
}

std::optional<PointerDispatcher::Hit> PointerDispatcher::Pick(Vector2 screen) const {
    for (const auto& [priority, raycaster] : raycasters_) {
        if (auto hit = raycaster(screen)) return hit;
    }
    return std::nullopt;
}

std::optional<PointerDispatcher::Hit> PointerDispatcher::PickColliders(Vector2 screen) const {
    for (Camera* cam : Camera::allCameras(engine_)) {
        const Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
        if (auto hit = Physics2D::GetRayIntersection(engine_.scenes, ray, cam->farClipPlane)) {
            const float depth = cam->WorldToViewportPoint(hit.point).z;
            return Hit{hit.gameObject(), hit.point, cam, depth};
        }
    }
    return std::nullopt;
}

PointerEventData PointerDispatcher::Data(Vector2 at, const std::optional<Hit>& hit) const {
    PointerEventData d;
    d.pointerId = pressedPointer_;
    d.position = at;
    d.pressPosition = pressPosition_;
    d.pointerPress = pressed_;
    d.camera = hit ? hit->camera : pressCamera_;
    if (hit) {
        d.worldPosition = hit->worldPoint;
    } else if (Camera* cam = pressCamera_.get()) {
        d.worldPosition = cam->ScreenToWorldPoint({at.x, at.y, pressDepth_});
    } else {
        d.worldPosition = pressWorld_;
    }
    return d;
}

void PointerDispatcher::Send(GameObject* target, Handler handler, const PointerEventData& data) {
    if (!target || target->IsDestroyRequested()) return;
    std::vector<Handle<Behaviour>> receivers;
    for (const auto& c : target->components()) {
        if (Behaviour* b = c->AsBehaviour()) receivers.emplace_back(b);
    }
    for (const auto& h : receivers) {
        Behaviour* b = h.get();
        if (b && b->isActiveAndEnabled() && !Lifecycle::IsDoomed(*b)) (b->*handler)(data);
    }
}

void PointerDispatcher::Press(int pointerId, Vector2 at) {
    auto hit = Pick(at);
    pressedPointer_ = pointerId;
    pressPosition_ = at;
    pressed_ = hit ? hit->object : Handle<GameObject>();
    pressCamera_ = hit ? hit->camera : Handle<Camera>();
    pressWorld_ = hit ? hit->worldPoint : Vector3{};
    pressDepth_ = hit ? hit->depth : 0;
    if (hit) Send(pressed_.get(), &Behaviour::OnPointerDown, Data(at, hit));
}

void PointerDispatcher::Release(Vector2 at) {
    auto hit = Pick(at);
    if (GameObject* p = pressed_.get()) {
        const bool over = hit && hit->object.get() == p;
        const auto data = Data(at, over ? hit : std::nullopt);
        Send(p, &Behaviour::OnPointerUp, data);
        if (over) Send(pressed_.get(), &Behaviour::OnPointerClick, data);
    }
    pressed_.reset();
    pressCamera_.reset();
    pressedPointer_ = -1;
}

void PointerDispatcher::UpdateHover(Vector2 at) {
    auto hit = Pick(at);
    GameObject* now = hit ? hit->object.get() : nullptr;
    if (now == hovered_.get()) return;
    const auto data = Data(at, hit);
    Send(hovered_.get(), &Behaviour::OnPointerExit, data);
    hovered_ = now;
    Send(now, &Behaviour::OnPointerEnter, data);
}

void PointerDispatcher::Dispatch() {
    const Input& input = engine_.input;
    if (input.Pointers().empty() && !hovered_ && pressedPointer_ < 0) return;
    UpdateHover(input.GetPointerPosition());
    bool pressedThisFrame = false;
    for (const PointerEvent& e : input.Events()) {
        if (e.kind == PointerEvent::Kind::Down && pressedPointer_ < 0) {
            Press(e.id, e.position);
            pressedThisFrame = true;
        } else if (e.kind == PointerEvent::Kind::Up && e.id == pressedPointer_) {
            Release(e.position);
        }
    }
    if (pressedPointer_ < 0) return;
    const PointerState* p = input.GetPointer(pressedPointer_);
    if (!p || !p->held) {
        // The release never came through (input was reset): forget the press quietly.
        pressed_.reset();
        pressedPointer_ = -1;
        return;
    }
    if (!pressedThisFrame && pressed_) {
        Send(pressed_.get(), &Behaviour::OnPointerDrag, Data(p->position, std::nullopt));
    }
}

}  // namespace vexlo::platform

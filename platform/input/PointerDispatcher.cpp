// Pointer handler dispatch.
#include "platform/input/PointerDispatcher.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifecycle.h"

namespace vexlo::platform {

// Each Dispatch reads the Input snapshot, settles the hover first, then replays the events into
// Press and Release, and last sends a drag for a press carried over from an earlier frame. Press
// records the target, camera, world point and depth that Data falls back on until the release.
// Input is held by reference, so it must outlive the dispatcher.
PointerDispatcher::PointerDispatcher(const Input& input) : input_(input) {}

void PointerDispatcher::SetRaycaster(const std::string& name, int priority, Raycaster raycaster) {
    std::erase_if(raycasters_, [&](const Named& r) { return r.name == name; });
    raycasters_.push_back({name, priority, std::move(raycaster)});
    // The stable sort keeps equals in the order they were added; a replaced raycaster was appended
    // anew, so it now comes after the others of its priority.
    std::stable_sort(raycasters_.begin(), raycasters_.end(),
                     [](const Named& a, const Named& b) { return a.priority > b.priority; });
}

// The first raycaster to hit ends the search, so priority decides and depth is not compared
// between raycasters.
std::optional<PointerDispatcher::Hit> PointerDispatcher::Pick(Vector2 screen) const {
    for (const Named& r : raycasters_) {
        if (auto hit = r.raycaster(screen)) return hit;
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
    // Three sources in turn: the hit itself; the screen point mapped through the press's camera at
    // the press's depth, so a drag stays at the depth where it began; or the unchanged press point
    // when there is no camera or mapping.
    if (hit) {
        d.worldPosition = hit->worldPoint;
    } else if (const Camera* cam = pressCamera_.get(); cam && screenToWorld_) {
        d.worldPosition = screenToWorld_(*cam, {at.x, at.y, pressDepth_});
    } else {
        d.worldPosition = pressWorld_;
    }
    return d;
}

void PointerDispatcher::Send(GameObject* target, Handler handler, const PointerEventData& data) {
    if (!target || target->IsDestroyRequested()) return;
    // Receivers are collected before any handler runs, since a handler that adds or removes
    // components would upset a loop over the live list.
    std::vector<Handle<Behaviour>> receivers;
    for (const auto& c : target->components()) {
        if (Behaviour* b = c->AsBehaviour()) receivers.emplace_back(b);
    }
    for (const auto& h : receivers) {
        Behaviour* b = h.get();
        // Asked just before each call, so what an earlier handler changed counts for the later
        // ones.
        if (b && Lifecycle::ReceivesEvents(*b)) (b->*handler)(data);
    }
}

void PointerDispatcher::Submit(GameObject& target, Vector2 at) {
    PointerEventData d;
    d.pointerId = kKeyPointer;
    d.position = d.pressPosition = at;
    d.worldPosition = target.transform().position();
    d.pointerPress = &target;
    // Read again through the handle for each step, because the down or up handler may destroy the
    // target; Send ignores null.
    const Handle<GameObject> held(&target);
    Send(held.get(), &Behaviour::OnPointerDown, d);
    Send(held.get(), &Behaviour::OnPointerUp, d);
    Send(held.get(), &Behaviour::OnPointerClick, d);
}

// A press on empty space still claims the pointer, with pressed_ empty, so another finger is not
// tracked until this one lifts. The fields are set before Send because Data reads them.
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
        // Released elsewhere, the event drops the new hit, so its camera and world position come
        // from the press.
        const auto data = Data(at, over ? hit : std::nullopt);
        Send(p, &Behaviour::OnPointerUp, data);
        // pressed_ is read again, as the up handler may have destroyed the object.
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
    // Changed between the two calls: hovered() names the old object during exit and the new one
    // during enter.
    hovered_ = now;
    Send(now, &Behaviour::OnPointerEnter, data);
}

void PointerDispatcher::Dispatch() {
    const Input& input = input_;
    if (input.Pointers().empty() && !hovered_ && pressedPointer_ < 0) return;
    // A pick walks every pickable thing: only a pointer that moved, went down or up this frame
    // can be over something new (a still pointer keeps what it was over).
    if (!input.Events().empty()) UpdateHover(input.GetPointerPosition());
    bool pressedThisFrame = false;
    for (const PointerEvent& e : input.Events()) {
        // Down 1, Down 2, Up 1, Up 2 makes one press, that of pointer 1; the second finger's
        // events are passed over.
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
        // Passing no hit keeps the drag tied to the press's camera and depth, whatever now lies
        // under the pointer.
        Send(pressed_.get(), &Behaviour::OnPointerDrag, Data(p->position, std::nullopt));
    }
}

}  // namespace vexlo::platform

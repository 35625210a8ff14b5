// Input snapshot: applies the queued backend events once per frame.
#include "platform/input/Input.h"

#include <algorithm>
#include <utility>

#include "platform/input/KeyNames.h"

namespace vexlo::platform {

// Backend calls only fill queues and counters, and the pointer and key getters keep their answers
// until BeginFrame. That call drops finished touches, resets the per-frame flags, swaps the queues
// in, replays the pointer events through Apply and then chooses the primary pointer. Pad buttons
// and stick pushes join the keyboard in KeyDown, so they follow the same back and copy rules.
void Input::PointerDown(int id, Vector2 screenPos) {
    queued_.push_back({PointerEvent::Kind::Down, id, screenPos});
}

void Input::PointerMove(int id, Vector2 screenPos) {
    queued_.push_back({PointerEvent::Kind::Move, id, screenPos});
}

void Input::PointerUp(int id, Vector2 screenPos) {
    queued_.push_back({PointerEvent::Kind::Up, id, screenPos});
}

void Input::BackKey() {
    ++queuedBackKeys_;
}

void Input::CopyKey() {
    ++queuedCopyKeys_;
}

void Input::KeyDown(KeyPress key) {
    if (!key.repeat) {
        if (key.name == keys::kEscape || key.name == keys::kAndroidBack) BackKey();
        if (key.ctrl && key.name == "C") CopyKey();
    }
    // Queued under its own name even when it also counted as back or copy, so Escape shows in both
    // GetBackKeyDown and KeysDown.
    queuedKeys_.push_back(std::move(key));
}

void Input::PadPress(PadButton button) {
    if (std::optional<KeyPress> key = Gamepad::KeyFor(button)) KeyDown(std::move(*key));
}

// The stick's state advances here, not in BeginFrame: pushing out, back to the centre and out
// again within one frame queues two presses.
void Input::PadStick(Vector2 tilt) {
    if (std::optional<KeyPress> key = pad_.Stick(tilt)) KeyDown(std::move(*key));
}

void Input::BeginFrame() {
    // Touches lifted last frame are gone; the mouse stays known for its hover position.
    std::erase_if(pointers_,
                  [](const PointerState& p) { return !p.held && p.id != kMousePointer; });
    // Runs before any event is applied, so several moves in one frame add up to one difference
    // between previousPosition and position.
    for (PointerState& p : pointers_) {
        p.previousPosition = p.position;
        p.wentDown = false;
        p.wentUp = false;
    }
    // The swap hands last frame's list to queued_, where it is cleared, and lets both vectors
    // reuse their storage. A span from Events() or KeysDown() is therefore good only until the
    // next BeginFrame.
    frameEvents_.swap(queued_);
    queued_.clear();
    // The count becomes a flag: two back presses in one frame read as one.
    backKeyDown_ = queuedBackKeys_ > 0;
    queuedBackKeys_ = 0;
    copyKeyDown_ = queuedCopyKeys_ > 0;
    queuedCopyKeys_ = 0;
    frameKeys_.swap(queuedKeys_);
    queuedKeys_.clear();
    lastReleasedId_ = -1;
    for (const PointerEvent& e : frameEvents_) Apply(e);
    ChoosePrimary();
}

// The reference points into pointers_, so adding another pointer can invalidate it; use it before
// the next call.
PointerState& Input::StateFor(int id, Vector2 firstSeenAt) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [id](const PointerState& p) { return p.id == id; });
    if (it != pointers_.end()) return *it;
    PointerState fresh;
    fresh.id = id;
    // A new pointer has no earlier position: its first one stands in, so it shows no movement.
    fresh.position = fresh.previousPosition = fresh.downPosition = firstSeenAt;
    pointers_.push_back(fresh);
    return pointers_.back();
}

void Input::Apply(const PointerEvent& e) {
    PointerState& s = StateFor(e.id, e.position);
    switch (e.kind) {
        case PointerEvent::Kind::Down:
            // A second Down for a held pointer only moves it. Its id stays single in pressOrder_,
            // and downPosition keeps the start of the press.
            if (!s.held) {
                s.held = true;
                s.wentDown = true;
                s.downPosition = e.position;
                pressOrder_.push_back(e.id);
            }
            s.position = e.position;
            break;
        case PointerEvent::Kind::Move:
            s.position = e.position;
            break;
        case PointerEvent::Kind::Up:
            if (!s.held) break;  // a release without a press: nothing to end
            // wentDown is left set, so a tap within one frame ends with wentDown and wentUp true
            // and held false.
            s.held = false;
            s.wentUp = true;
            s.position = e.position;
            std::erase(pressOrder_, e.id);
            lastReleasedId_ = e.id;
            break;
    }
}

// With touches 1 and 2 pressed in that order, 1 is primary; when it lifts, 2 takes over, because a
// held pointer outranks a release. If both lift in the same frame, the later release wins.
void Input::ChoosePrimary() {
    if (!pressOrder_.empty()) {
        primaryId_ = pressOrder_.front();
    } else if (lastReleasedId_ >= 0) {
        primaryId_ = lastReleasedId_;
    } else if (std::any_of(frameEvents_.begin(), frameEvents_.end(),
                           [](const PointerEvent& e) { return e.id == kMousePointer; })) {
        primaryId_ = kMousePointer;  // the hovering mouse
    }
    // A lifted touch is dropped a frame later while primaryId_ may still name it; the null check
    // then leaves the last position standing.
    if (const PointerState* p = GetPointer(primaryId_)) primaryPosition_ = p->position;
}

int Input::GetTouchCount() const {
    return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(),
                                          [](const auto& p) { return p.held || p.wentUp; }));
}

const PointerState* Input::GetPointer(int id) const {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [id](const PointerState& p) { return p.id == id; });
    return it == pointers_.end() ? nullptr : &*it;
}

bool Input::GetPointerDown(int id) const {
    const PointerState* p = GetPointer(id);
    return p && p->wentDown;
}

bool Input::GetPointerHeld(int id) const {
    const PointerState* p = GetPointer(id);
    return p && p->held;
}

bool Input::GetPointerUp(int id) const {
    const PointerState* p = GetPointer(id);
    return p && p->wentUp;
}

}  // namespace vexlo::platform

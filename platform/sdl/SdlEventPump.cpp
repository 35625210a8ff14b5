// Event translation; nothing here keeps frame state beyond which fingers are down.
#include "platform/sdl/SdlEventPump.h"

#include <optional>
#include <utility>

#include "platform/sdl/SdlGamepads.h"

namespace vexlo::platform::sdl {

namespace {

// Translates SDL's events into calls on Input. Pump drains the queue and passes each event to
// Handle, which converts positions, keys, buttons and sticks and forwards them straight away.
// Close, resize and expose events only set flags, which the owner reads afterwards. Between events
// the pump remembers which fingers are down, whether the left mouse button is held and how each
// controller's left stick stands. SetMapping has to be given the real sizes before positions come
// out in frame pixels, as both sizes start at 1 by 1.
std::optional<PadButton> PadButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

// An axis value (-32768 to 32767) as -1 to 1.
float Tilt(Sint16 value) {
    // The range has one more step below zero than above, so each side has its own divisor: -32768
    // gives exactly -1 and 32767 exactly 1.
    return value < 0 ? static_cast<float>(value) / 32768.0f : static_cast<float>(value) / 32767.0f;
}

}  // namespace

void SdlEventPump::SetMapping(Vector2 windowPoints, Vector2 frame) {
    // FromWindow divides by this size, so a zero or negative side becomes 1.
    window_ = {windowPoints.x > 0 ? windowPoints.x : 1, windowPoints.y > 0 ? windowPoints.y : 1};
    frame_ = frame;
}

Vector2 SdlEventPump::FromWindow(float x, float y) const {
    const float sx = frame_.x / window_.x;
    const float sy = frame_.y / window_.y;
    // Scales, then flips y: with a 640x360 window and a 1280x720 frame, the point (100, 50)
    // becomes (200, 620).
    return {x * sx, frame_.y - y * sy};
}

Vector2 SdlEventPump::FromTouch(float x, float y) const {
    // Touch positions are fractions of the window, so its size plays no part: (0.5, 0.25) on a
    // 1280x720 frame becomes (640, 540).
    return {x * frame_.x, frame_.y - y * frame_.y};
}

int SdlEventPump::FingerDown(SDL_FingerID finger) {
    // A finger already known keeps its pointer id.
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    auto used = [this](int candidate) {
        for (const auto& entry : fingers_) {
            if (entry.second == candidate) return true;
        }
        return false;
    };
    // Starts just above the mouse's id and takes the first gap: with 1 and 3 in use, the new
    // finger gets 2.
    int id = Input::kMousePointer + 1;
    while (used(id)) ++id;
    fingers_[finger] = id;
    return id;
}

bool SdlEventPump::TakeExposed() {
    // Reading clears the flag, so several expose events between two calls are reported once.
    return std::exchange(exposed_, false);
}

bool SdlEventPump::TakeResized() {
    const bool r = resized_;
    resized_ = false;
    return r;
}

void SdlEventPump::PadAxis(const SDL_ControllerAxisEvent& e, Input& input) {
    if (e.axis != SDL_CONTROLLER_AXIS_LEFTX && e.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    // An axis event carries one axis only; the other is remembered per controller so that Input
    // gets the whole stick each time.
    Vector2& stick = sticks_[e.which];
    (e.axis == SDL_CONTROLLER_AXIS_LEFTX ? stick.x : stick.y) = Tilt(e.value);
    input.PadStick({stick.x, -stick.y});  // SDL's y grows downwards
}

void SdlEventPump::Pump(Input& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, input);
}

void SdlEventPump::Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized_ = true;
            // A size change sets both flags, as the new area has to be drawn too.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_RESTORED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                exposed_ = true;
            }
            break;
        case SDL_KEYDOWN:
            // By name: Input makes Escape and AC Back the back key, Ctrl+C the copy key.
            input.KeyDown({SDL_GetKeyName(e.key.keysym.sym),
                           (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0,
                           (e.key.keysym.mod & KMOD_SHIFT) != 0, e.key.repeat != 0});
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A touch already arrives as a finger event; taking its mouse double as well would
            // press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseHeld_ = true;
            input.PointerDown(Input::kMousePointer,
                              FromWindow(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // A release without a press seen here is dropped, so each PointerUp for the mouse
            // follows a PointerDown.
            if (!mouseHeld_) break;
            mouseHeld_ = false;
            input.PointerUp(Input::kMousePointer, FromWindow(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Moves are passed on whether or not the button is held.
            input.PointerMove(Input::kMousePointer,
                              FromWindow(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
            input.PointerDown(FingerDown(e.tfinger.fingerId), FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // Motion of a finger whose press was not seen has no pointer id and is ignored.
            if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                input.PointerMove(it->second, FromTouch(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (gamepads_) gamepads_->Added(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // On removal, which is the instance id, the same key sticks_ uses; on arrival it is a
            // device index.
            if (gamepads_) gamepads_->Removed(e.cdevice.which);
            sticks_.erase(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            // Buttons without a PadButton counterpart are ignored.
            if (const std::optional<PadButton> b = PadButtonOf(e.cbutton.button)) {
                input.PadPress(*b);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            PadAxis(e.caxis, input);
            break;
        case SDL_FINGERUP:
            if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                input.PointerUp(it->second, FromTouch(e.tfinger.x, e.tfinger.y));
                // Erased only after PointerUp has used the id, which is then free for the next
                // finger.
                fingers_.erase(it);
            }
            break;
        default:
            break;
    }
}

}  // namespace vexlo::platform::sdl

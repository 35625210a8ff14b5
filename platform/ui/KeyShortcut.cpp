// Key shortcuts: a chord presses its control when a tap would.
#include "platform/ui/KeyShortcut.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/KeyDispatcher.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/FocusNavigator.h"

namespace vexlo::platform {

// Turns a key press into a tap on the control's own object. Awake subscribes OnKey with the
// engine's key dispatcher; OnKey checks the chord, asks FocusNavigator for a target and submits a
// press at its centre. The returned bool tells whether the key was used.
void KeyShortcut::Awake() {
    engine().keys.Subscribe(
        kPriority, [this](const KeyPress& key) { return OnKey(key); }, this);
}

bool KeyShortcut::Matches(const KeyPress& key) const {
    if (key.repeat && !repeats) return false;
    // Modifiers must match exactly: a chord of Z with ctrl doesn't take Ctrl+Shift+Z. An empty
    // list matches nothing.
    return std::any_of(chords.begin(), chords.end(), [&](const Chord& c) {
        return c.key == key.name && c.ctrl == key.ctrl && c.shift == key.shift;
    });
}

bool KeyShortcut::OnKey(const KeyPress& key) {
    if (!Matches(key)) return false;
    const std::optional<FocusNavigator::Target> target = FocusNavigator::TargetFor(gameObject());
    if (!target) return false;
    const ScreenRect& r = target->rect;
    // The centre of the target's rectangle: x 100 and width 40 give 120.
    PointerDispatcher::Submit(gameObject(), {r.x + r.width / 2, r.y + r.height / 2});
    return true;
}

}  // namespace vexlo::platform

// Keys that press a control as a tap would: on the control's object, a press of one of its
// chords (a key by its name, with Ctrl and Shift as written) presses it while a tap at its
// centre would (it can press, nothing covers it, its centre is on screen); otherwise the key goes
// on to the other handlers, so a covered or disabled control's key does nothing of its own. The
// system's repeat of a held key presses again only with `repeats`. Takes keys at kPriority,
// above the focus's. Depends on FocusNavigator (what a tap would press), KeyDispatcher,
// PointerDispatcher.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace vexlo::platform {

struct KeyPress;

class KeyShortcut final : public Clonable<KeyShortcut> {
  public:
    static constexpr int kPriority = 5;

    struct Chord {
        std::string key;  // as KeyPress names it: "U", "Z", "F5"
        bool ctrl = false;
        bool shift = false;
    };

    std::vector<Chord> chords;
    bool repeats = false;

    bool Matches(const KeyPress& key) const;

  protected:
    void Awake() override;

  private:
    bool OnKey(const KeyPress& key);
};

}  // namespace vexlo::platform

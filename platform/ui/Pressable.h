// What a key can press: a control a tap would press (a button, a toggle, a picture button). The
// keyboard focus (FocusNavigator) and the key shortcuts (KeyShortcut) go only to components of
// this kind, on the object a tap lands on. Depends on nothing.
#pragma once

namespace vexlo::platform {

class Pressable {
  public:
    // Where the focus goes first on a screen, before the larger controls.
    bool preferredFocus = false;

    // A press would do something now (interactable, active and enabled).
    virtual bool CanPress() const = 0;

  protected:
    Pressable() = default;
    Pressable(const Pressable&) = default;
    Pressable& operator=(const Pressable&) = default;
    ~Pressable() = default;
};

}  // namespace vexlo::platform

// Turns SDL events into the engine's Input: the left mouse button and mouse moves as pointer 0,
// each real touch finger as pointer 1, 2, ... (smallest free id), Escape and the Android back
// key (AC_BACK) as the back key, Ctrl+C (Cmd+C) as the copy key, every key press by SDL's key
// name with its modifiers, and window close or quit as a close request. Positions go from window
// points (or normalised touch coordinates) to frame pixels, origin bottom-left, y up. Synthetic
// mouse events made from touches are dropped. Depends on Input and SDL2.
#pragma once

#include <SDL.h>

#include <map>

#include "platform/input/Input.h"
#include "platform/math/Vector2.h"

namespace vexlo::platform::sdl {

class SdlGamepads;

class SdlEventPump {
  public:
    // windowPoints: the window's size in the units of mouse events; frame: the frame's pixels.
    void SetMapping(Vector2 windowPoints, Vector2 frame);
    // Where plugged-in controllers are opened; none: their arrival is left alone.
    void SetGamepads(SdlGamepads* gamepads) { gamepads_ = gamepads; }
    // Handles every pending SDL event.
    void Pump(Input& input);
    // Handles one event.
    void Handle(const SDL_Event& event, Input& input);

    bool closeRequested() const { return closeRequested_; }
    // True once after the window's size changed.
    bool TakeResized();
    // True once after the desktop showed the window again or lost its contents.
    bool TakeExposed();
    int fingersDown() const { return static_cast<int>(fingers_.size()); }

  private:
    Vector2 FromWindow(float x, float y) const;
    Vector2 FromTouch(float x, float y) const;
    int FingerDown(SDL_FingerID finger);
    void PadAxis(const SDL_ControllerAxisEvent& e, Input& input);

    Vector2 window_{1, 1};
    Vector2 frame_{1, 1};
    std::map<SDL_FingerID, int> fingers_;  // SDL finger -> pointer id
    bool mouseHeld_ = false;
    bool closeRequested_ = false;
    bool resized_ = false;
    bool exposed_ = false;
    SdlGamepads* gamepads_ = nullptr;
    std::map<SDL_JoystickID, Vector2> sticks_;  // each controller's left stick, y down
};

}  // namespace vexlo::platform::sdl

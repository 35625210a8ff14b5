// Per-frame input snapshot: pointers (mouse is pointer 0, touches are further ids), the back
// key, the copy shortcut, and every key press by name (a game controller's buttons and stick
// arrive as the key presses they stand for, see Gamepad). A backend (SDL, the scenario runner,
// tests) queues raw events; BeginFrame applies them in order, so a press and a release inside
// one frame both show. Depends on Vector2 and Gamepad; no SDL. Screen coordinates are pixels,
// origin at the bottom-left, y up. Not thread-safe: main thread only.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/input/Gamepad.h"
#include "platform/math/Vector2.h"

namespace vexlo::platform {

// One raw pointer event as the backend delivered it, kept for the frame it was applied in.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    int id = 0;
    Vector2 position;
};

// One key press as the backend delivered it: the key by its platform name ("Tab", "Right",
// "Return", "Z", "Escape"), with the modifiers held at the time.
struct KeyPress {
    std::string name;
    bool ctrl = false;  // Ctrl, or Cmd on a Mac keyboard
    bool shift = false;
    bool repeat = false;  // the system's repeat of a held key
    bool operator==(const KeyPress&) const = default;
};

// What one pointer did during the current frame.
struct PointerState {
    int id = 0;
    bool held = false;         // down at the end of this frame
    bool wentDown = false;     // pressed at least once during this frame
    bool wentUp = false;       // released at least once during this frame
    Vector2 position;          // latest known position
    Vector2 previousPosition;  // position at the end of the previous frame
    Vector2 downPosition;      // where the latest press began
};

class Input {
  public:
    static constexpr int kMousePointer = 0;

    // Backend side: queue raw events; they take effect at the next BeginFrame.
    void PointerDown(int id, Vector2 screenPos);
    void PointerMove(int id, Vector2 screenPos);  // also hover moves of the mouse
    void PointerUp(int id, Vector2 screenPos);
    void BackKey();  // Escape or the Android-style back key
    void CopyKey();  // the copy shortcut (Ctrl+C, Cmd+C)
    // Any key. Escape and the Android back key are the back key too, and Ctrl+C the copy
    // shortcut (neither when it is the system's repeat).
    void KeyDown(KeyPress key);
    // A game controller's button went down, or its left stick moved (x right, y up, -1 to 1):
    // queued as the key press it stands for, if any.
    void PadPress(PadButton button);
    void PadStick(Vector2 tilt);
    void SetScreenSize(Vector2 pixels) { screenSize_ = pixels; }

    // Starts a frame: the queued events become this frame's snapshot (and Events()).
    void BeginFrame();
    // Events queued for the next frame (pointer, back or copy key).
    bool HasQueued() const {
        return !queued_.empty() || queuedBackKeys_ > 0 || queuedCopyKeys_ > 0;
    }

    // Pointers touching at some point this frame: held now, or lifted during this frame.
    int GetTouchCount() const;
    // The primary pointer's position: the earliest-pressed pointer still held, else the one
    // released most recently, else the last known position (mouse hover included).
    Vector2 GetPointerPosition() const { return primaryPosition_; }
    int GetPrimaryPointerId() const { return primaryId_; }
    // State of one pointer this frame; nullptr when the pointer is unknown.
    const PointerState* GetPointer(int id) const;
    bool GetPointerDown(int id = kMousePointer) const;  // went down this frame
    bool GetPointerHeld(int id = kMousePointer) const;  // down at the end of this frame
    bool GetPointerUp(int id = kMousePointer) const;    // went up this frame
    // Every pointer known this frame (held, touched this frame, or the hovering mouse).
    std::span<const PointerState> Pointers() const { return pointers_; }
    // The raw events applied by the last BeginFrame, in arrival order.
    std::span<const PointerEvent> Events() const { return frameEvents_; }
    bool GetBackKeyDown() const { return backKeyDown_; }
    bool GetCopyKeyDown() const { return copyKeyDown_; }
    // The key presses of this frame, in arrival order (repeats included, marked).
    std::span<const KeyPress> KeysDown() const { return frameKeys_; }
    Vector2 GetScreenSize() const { return screenSize_; }

  private:
    PointerState& StateFor(int id, Vector2 firstSeenAt);
    void Apply(const PointerEvent& e);
    void ChoosePrimary();

    std::vector<PointerEvent> queued_;
    Gamepad pad_;  // the stick's push in progress
    std::vector<KeyPress> queuedKeys_;
    std::vector<KeyPress> frameKeys_;
    std::vector<PointerEvent> frameEvents_;
    std::vector<PointerState> pointers_;
    std::vector<int> pressOrder_;  // ids of held pointers, earliest press first
    int queuedBackKeys_ = 0;
    bool backKeyDown_ = false;
    int queuedCopyKeys_ = 0;
    bool copyKeyDown_ = false;
    int primaryId_ = kMousePointer;
    int lastReleasedId_ = -1;
    Vector2 primaryPosition_;
    Vector2 screenSize_;
};

}  // namespace vexlo::platform

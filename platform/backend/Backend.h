// What the frame loop needs from a platform backend: events into Input, a drawable with its
// Graphics, an audio device, frame begin and present, and screenshots. Two implementations in
// platform/sdl/: the desktop window and headless (no display, no sound card), chosen at run time
// by BackendOptions::headless. No SDL here.
#pragma once

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/input/Input.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/os/Clipboard.h"
#include "platform/render/Graphics.h"

namespace vexlo::platform {

struct BackendOptions {
    bool headless = false;
    // Window: the wanted size in window points (portrait phone shape), shrunk to fit the desktop
    // when fitToDesktop is set and it does not fit. Headless: the frame size at scale 1.
    Vector2 size{720, 1280};
    bool fitToDesktop = true;
    // Device pixels per window point where the desktop does not scale windows itself (X11): the
    // window opens at size x scale pixels and draws that many. Where it does (Wayland, macOS)
    // the drawable comes at the desktop's scale and this is not applied. Headless frames are
    // size x scale pixels. 0: the desktop's GDK_SCALE for a window, else 1.
    float scale = 0;
    std::string title = "vexlo";
    // The desktop's name for the program (X11 window class, Wayland app id), as its desktop
    // entry is named; empty: SDL's default (the program's file name).
    std::string appId;
    bool vsync = true;
    bool audio = true;  // false: a silent device even when a sound card exists
    // Every frame drawn only where it changed is drawn once more in whole and compared (tests).
    bool checkFrames = false;
    // Folder of the SVG art (usually <assets>/art).
    std::filesystem::path artDirectory;
};

class Backend {
  public:
    // Frame sizes are kept within these bounds, so a tiny or huge window never gives the camera
    // a degenerate or enormous screen.
    static constexpr float kMinSide = 64;
    static constexpr float kMaxSide = 4096;

    virtual ~Backend() = default;

    virtual bool IsHeadless() const = 0;
    // Moves the platform's pending events into input (pointer and back key); notes resizes
    // and close requests.
    virtual void PumpEvents(Input& input) = 0;
    // The user closed the window (never for headless).
    virtual bool IsCloseRequested() const = 0;
    // Size of the frame in pixels, within [kMinSide, kMaxSide] on both axes.
    virtual Vector2 ScreenSize() const = 0;
    virtual Graphics& graphics() = 0;
    virtual AudioDevice& audio() = 0;
    // The desktop's clipboard, or nullptr (headless: copies stay in the engine's memory).
    virtual Clipboard::System* SystemClipboard() { return nullptr; }
    // The window's size in window points as the player last set it (a maximised or full-screen
    // window gives its size from before); none headless. The next run can open at it.
    virtual std::optional<Vector2> WindowPoints() const { return std::nullopt; }
    // Frame pixels per window point: 2 on a doubled high-DPI screen, the scale headless.
    virtual float PixelsPerPoint() const { return 1; }

    // Waits up to `seconds` for the platform to have an event (window); returns at once when
    // there is one, or when the backend never waits (headless: frames follow its own clock).
    virtual void WaitForEvents(double seconds) { (void)seconds; }

    // Starts drawing a frame of ScreenSize(); EndFrame shows it (window: paced to the display).
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    // Writes the last drawn frame as a PNG; false (and a log line) on failure.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    // A pixel of the last drawn frame (screen pixels, origin bottom-left); none outside.
    virtual std::optional<Color> ReadPixel(int x, int y) = 0;
    // With checkFrames: the frames whose drawing in part differed from the whole frame.
    virtual int FrameMismatches() const { return 0; }

    static Vector2 ClampSize(Vector2 pixels);
};

inline Vector2 Backend::ClampSize(Vector2 pixels) {
    auto clampSide = [](float v) {
        if (!(v >= kMinSide)) return kMinSide;  // NaN too
        return v > kMaxSide ? kMaxSide : std::round(v);
    };
    return {clampSide(pixels.x), clampSide(pixels.y)};
}

}  // namespace vexlo::platform

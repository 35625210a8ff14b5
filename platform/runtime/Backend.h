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
    // Window: the wanted drawable size (portrait phone shape), shrunk to fit the desktop when
    // fitToDesktop is set. Headless: the exact frame size.
    Vector2 size{720, 1280};
    bool fitToDesktop = true;
    std::string title = "vexlo";
    bool vsync = true;
    bool audio = true;  // false: a silent device even when a sound card exists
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

    // Starts drawing a frame of ScreenSize(); EndFrame shows it (window: paced to the display).
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    // Writes the last drawn frame as a PNG; false (and a log line) on failure.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    // A pixel of the last drawn frame (screen pixels, origin bottom-left); none outside.
    virtual std::optional<Color> ReadPixel(int x, int y) = 0;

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

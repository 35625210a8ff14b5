// The desktop backend: a resizable, high-DPI aware window (portrait 720x1280 by default, shrunk
// to fit the desktop), a vsync'd renderer (GPU when there is one, else software), and a frame
// texture the size of the drawable (clamped), copied to the window at present. Drawing into our
// own texture makes screenshots read the same pixels headless runs do. A frame whose picture did
// not change is not shown again; with the software renderer only the changed region goes to the
// window. Depends on SdlBackendBase.
#pragma once

#include <memory>

#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlBackendBase.h"
#include "platform/sdl/SdlClipboard.h"

namespace vexlo::platform::sdl {

class WindowBackend final : public SdlBackendBase {
  public:
    // nullptr (and a log line) when no window can be opened (no display).
    static std::unique_ptr<WindowBackend> Create(const BackendOptions& options);

    bool IsHeadless() const override { return false; }
    void PumpEvents(Input& input) override;
    void BeginFrame() override;
    void EndFrame() override;
    Clipboard::System* SystemClipboard() override { return &clipboard_; }

    SDL_Window* window() { return window_.get(); }
    // Frames shown in the window so far (frames whose picture did not change are not).
    long presents() const { return presents_; }
    // Window size fitting `wanted` pixels into the desktop's usable area, aspect kept.
    static Vector2 FitToDesktop(Vector2 wanted, Vector2 usable);

  protected:
    SDL_Texture* FrameTexture() override { return target_.get(); }

  private:
    explicit WindowBackend(const BackendOptions& options) : SdlBackendBase(options, false) {}
    bool OpenWindow(const BackendOptions& options);
    // Re-reads the drawable size; remakes the frame texture when the clamped size changed.
    bool RefreshFrame();
    // Software renderer: shows a region of the frame by writing it into the window's surface;
    // false when the surface does not match the frame (then the frame is presented whole).
    bool ShowRegion(const SDL_Rect& region);

    // The format the art comes in (and the headless frame's): blits need no conversion, and a
    // window draws the very pixels a headless run does.
    static constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_ABGR8888;

    TexturePtr target_;
    FramePacer pacer_;
    SdlClipboard clipboard_;
    bool vsync_ = true;
    bool exposed_ = true;    // the window needs the picture again
    bool software_ = false;  // the renderer draws on the CPU into the window's surface
    long presents_ = 0;
};

}  // namespace vexlo::platform::sdl

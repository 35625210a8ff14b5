// The desktop backend: a resizable, high-DPI aware window (portrait 720x1280 by default, shrunk
// to fit the desktop), a vsync'd renderer (GPU when there is one, else software), and a frame
// texture the size of the drawable (clamped), copied to the window at present. Drawing into our
// own texture makes screenshots read the same pixels headless runs do. Depends on SdlBackendBase.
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
    // Window size fitting `wanted` pixels into the desktop's usable area, aspect kept.
    static Vector2 FitToDesktop(Vector2 wanted, Vector2 usable);

  protected:
    SDL_Texture* FrameTexture() override { return target_.get(); }

  private:
    explicit WindowBackend(const BackendOptions& options) : SdlBackendBase(options, false) {}
    bool OpenWindow(const BackendOptions& options);
    // Re-reads the drawable size; remakes the frame texture when the clamped size changed.
    bool RefreshFrame();

    TexturePtr target_;
    FramePacer pacer_;
    SdlClipboard clipboard_;
    bool vsync_ = true;
    bool paced_ = true;  // false in a browser page
};

}  // namespace vexlo::platform::sdl

// The desktop backend: a resizable, high-DPI aware window, a vsync'd renderer (GPU when there is
// one, else software), and a frame texture the size of the drawable (clamped), copied to the
// window at present. The window opens at the asked size in window points (720x1280 by default),
// shrunk only when the desktop's work area cannot hold it; where the desktop does not scale
// windows itself (X11) a point is `scale` pixels (BackendOptions::scale, else GDK_SCALE), so a
// high-DPI screen gets a window of the same size on screen drawn at device pixels. Drawing into
// our own texture makes screenshots read the same pixels headless runs do. A frame whose picture
// did not change is not shown again; with the software renderer only the changed region goes to
// the window. The window carries the game's icon (<art>/icon.svg). Game controllers are opened
// as they come (SdlGamepads). Depends on SdlBackendBase, SvgPicture.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlBackendBase.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlGamepads.h"

namespace vexlo::platform::sdl {

class WindowBackend final : public SdlBackendBase {
  public:
    // Room left above a window for its title bar when fitting it into the work area.
    static constexpr float kTitleBarRoom = 48;
    static constexpr float kMaxScale = 4;

    // nullptr (and a log line) when no window can be opened (no display).
    static std::unique_ptr<WindowBackend> Create(const BackendOptions& options);

    bool IsHeadless() const override { return false; }
    void PumpEvents(Input& input) override;
    void WaitForEvents(double seconds) override;
    void BeginFrame() override;
    void EndFrame() override;
    Clipboard::System* SystemClipboard() override { return &clipboard_; }
    std::optional<Vector2> WindowPoints() const override;
    float PixelsPerPoint() const override { return pixelsPerPoint_; }

    SDL_Window* window() { return window_.get(); }
    // Frames shown in the window so far (frames whose picture did not change are not).
    long presents() const { return presents_; }
    // Window size fitting `wanted` into the desktop's usable area (the same units), aspect
    // kept: unchanged when it fits below a title bar, else the largest that does.
    static Vector2 FitToDesktop(Vector2 wanted, Vector2 usable);
    // Window units per point where the desktop does not scale: `asked` when given (> 0), else
    // the desktop's GDK_SCALE (a whole number from 1 to kMaxScale), else 1.
    static float ChooseScale(float asked, const char* gdkScale);
    // Window units per window point in use (1 where the desktop scales the window itself).
    float unitsPerPoint() const { return unitsPerPoint_; }

  protected:
    SDL_Texture* FrameTexture() override { return target_.get(); }

  private:
    explicit WindowBackend(const BackendOptions& options) : SdlBackendBase(options, false) {}
    bool OpenWindow(const BackendOptions& options);
    // Sizes the hidden window in the desktop's units: the scale applied where the desktop does
    // not scale, then fitted to the work area.
    void SizeWindow(const BackendOptions& options, Vector2 points);
    void SetIcon(const BackendOptions& options);
    // Re-reads the drawable size; remakes the frame texture when the clamped size changed.
    bool RefreshFrame();
    // Software renderer: shows parts of the frame by writing them into the window's surface;
    // false when the surface does not match the frame (then the frame is presented whole).
    bool ShowRects(const std::vector<SDL_Rect>& rects);

    // The format the art comes in (and the headless frame's): blits need no conversion, and a
    // window draws the very pixels a headless run does.
    static constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_ABGR8888;

    TexturePtr target_;
    FramePacer pacer_;
    SdlClipboard clipboard_;
    SdlGamepads gamepads_;
    bool vsync_ = true;
    bool inPage_ = false;    // a browser page: the canvas is the window, the browser paces frames
    bool exposed_ = true;    // the window needs the picture again
    bool software_ = false;  // the renderer draws on the CPU into the window's surface
    long presents_ = 0;
    float unitsPerPoint_ = 1;
    float pixelsPerPoint_ = 1;
    Vector2 normalUnits_;  // window size in window units, last seen neither maximised nor full
};

}  // namespace vexlo::platform::sdl

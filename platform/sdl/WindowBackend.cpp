// Window, renderer and frame texture; sizes are re-read after every resize event.
#include "platform/sdl/WindowBackend.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "platform/os/Log.h"
#include "platform/sdl/SvgPicture.h"

namespace vexlo::platform::sdl {

namespace {

constexpr int kIconPixels = 128;

// Window units are what SDL places and sizes windows in; on a high-DPI desktop they can be fewer
// than the drawable's pixels.
Vector2 WindowUnits(SDL_Window* window) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {float(w), float(h)};
}

std::string SizeText(Vector2 v) {
    return std::to_string(int(v.x)) + "x" + std::to_string(int(v.y));
}

// Streaming prints 1.5 as "1.5", where std::to_string would give "1.500000".
std::string ScaleText(float scale) {
    std::ostringstream text;
    text << scale;
    return text.str();
}

}  // namespace

// One factor for both sides keeps the aspect, and the 1 in the minimum stops a small window from
// growing. Wanted 720x1280 in a usable 1920x1040: the height allows (1040 - 48) / 1280 = 0.775, so
// the result is 558x992. An area with no width, or no taller than the title bar room, leaves the
// wanted size as it is.
Vector2 WindowBackend::FitToDesktop(Vector2 wanted, Vector2 usable) {
    if (usable.x <= 0 || usable.y <= kTitleBarRoom) return wanted;
    const float scale =
        std::min({1.0f, usable.x / wanted.x, (usable.y - kTitleBarRoom) / wanted.y});
    return {std::max(1.0f, std::round(wanted.x * scale)),
            std::max(1.0f, std::round(wanted.y * scale))};
}

float WindowBackend::ChooseScale(float asked, const char* gdkScale) {
    if (asked > 0) return asked;
    if (!gdkScale) return 1;
    const std::string_view text(gdkScale);
    int whole = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
    // The whole text must be a number: "2" gives 2, "1.5" stops at the point and gives 1, and "8"
    // is above kMaxScale and gives 1 too. An asked scale has returned earlier and is not held to
    // this range.
    if (ec != std::errc() || end != text.data() + text.size() || whole < 1 || whole > kMaxScale) {
        return 1;
    }
    return float(whole);
}

std::unique_ptr<WindowBackend> WindowBackend::Create(const BackendOptions& options) {
    std::unique_ptr<WindowBackend> b(new WindowBackend(options));
    if (!b->context_.ok()) {
        Log::Error("No window: " + b->context_.error() +
                   ". Without a display, run a scenario headless: vexlo --headless --script FILE");
        return nullptr;
    }
    // The order matters: RefreshFrame reads sizes from the window and renderer that OpenWindow
    // made, and set-up is finished only once the frame texture exists.
    if (!b->OpenWindow(options) || !b->RefreshFrame()) return nullptr;
    b->FinishSetUp(options);
    // The pump keeps a pointer to a member of the backend; it stays valid when the unique_ptr is
    // moved, because the object itself stays in place.
    if (b->gamepads_.Start()) b->pump_.SetGamepads(&b->gamepads_);
    return b;
}

bool WindowBackend::OpenWindow(const BackendOptions& options) {
    // In a browser page the window is the page's canvas, sized by the page, and the browser's
    // animation frames pace the loop: waiting here would only hold up the page.
    const char* driver = SDL_GetCurrentVideoDriver();
    inPage_ = driver && SDL_strcmp(driver, "emscripten") == 0;
    const Vector2 points = ClampSize(options.size);
    // Hidden until sized: whether the desktop scales the window shows only once it exists.
    window_.reset(SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(points.x),
        int(points.y), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    if (!window_) {
        Log::Error(std::string("No window: ") + SDL_GetError() +
                   "; --headless runs without a display");
        return false;
    }
    vsync_ = options.vsync;
    // A software renderer draws into the window's own surface; without this SDL would show that
    // surface through a GPU texture (a software one on machines without a GPU), uploading the
    // whole window for every change. Directly, only the changed region goes to the display.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 vsync = vsync_ ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_.reset(SDL_CreateRenderer(
        window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync));
    // The second attempt drops the vsync flag along with acceleration.
    if (!renderer_) {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1,
                                           SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    if (!renderer_) {
        Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    // If the query fails the renderer counts as not software, so EndFrame presents whole frames
    // through it.
    software_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Sizing needs the renderer, whose output size tells whether the desktop scales, and comes
    // before the window is shown so that no jump in size is seen.
    SizeWindow(options, points);
    SetIcon(options);
    SDL_ShowWindow(window_.get());
    SDL_DisplayMode mode{};
    // SDL reports a rate of 0 when it is unknown; the pacer's rate is then left alone.
    if (SDL_GetWindowDisplayMode(window_.get(), &mode) == 0 && mode.refresh_rate > 0) {
        pacer_.SetRate(mode.refresh_rate);
    }
    return true;
}

void WindowBackend::SizeWindow(const BackendOptions& options, Vector2 points) {
    int drawableW = 0;
    int drawableH = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &drawableW, &drawableH);
    // A window 720 units wide with a 1440 pixel drawable is scaled by the desktop, so a point
    // stays one unit. If both are 720 and the scale is 2, 720x1280 points become 1440x2560 units,
    // which a usable 2560x1392 then cuts to 756x1344; unitsPerPoint_ remains 2 even so.
    const bool desktopScales = float(drawableW) > WindowUnits(window_.get()).x;
    unitsPerPoint_ = desktopScales ? 1 : ChooseScale(options.scale, std::getenv("GDK_SCALE"));
    Vector2 units = points * unitsPerPoint_;
    SDL_Rect usable{};
    // SDL returns a negative index on failure; the first display is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
    if (options.fitToDesktop && !inPage_ && SDL_GetDisplayUsableBounds(display, &usable) == 0) {
        units = FitToDesktop(units, {float(usable.w), float(usable.h)});
    }
    if (units != points) {
        SDL_SetWindowSize(window_.get(), int(units.x), int(units.y));
        SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    Log::Debug("Window of " + SizeText(WindowUnits(window_.get())) + " " +
               (desktopScales ? "points, scaled by the desktop"
                              : "pixels at " + ScaleText(unitsPerPoint_) + " per point"));
}

void WindowBackend::SetIcon(const BackendOptions& options) {
    const std::filesystem::path file = options.artDirectory / "icon.svg";
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return;  // an art folder of tests
    const auto svg = SvgPicture::Read(file);
    if (!svg) return;
    if (SurfacePtr icon = SvgPicture::Rasterise(*svg, kIconPixels)) {
        // SDL makes its own copy of the icon, so the surface can be freed at the end of this
        // block.
        SDL_SetWindowIcon(window_.get(), icon.get());
    }
}

// Turns the last ordinary window size back into points: 1440x2560 units at 2 per point give
// 720x1280. There is no value until RefreshFrame has seen such a size.
std::optional<Vector2> WindowBackend::WindowPoints() const {
    if (normalUnits_.x <= 0 || normalUnits_.y <= 0) return std::nullopt;
    return ClampSize({normalUnits_.x / unitsPerPoint_, normalUnits_.y / unitsPerPoint_});
}

bool WindowBackend::RefreshFrame() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    const Vector2 frame = ClampSize({float(w), float(h)});
    const Vector2 units = WindowUnits(window_.get());
    const Uint32 flags = SDL_GetWindowFlags(window_.get());
    // A maximised, full-screen or minimised size is passed over, so WindowPoints keeps reporting
    // the ordinary one.
    if (!(flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED))) {
        normalUnits_ = units;
    }
    // Done even when the frame size turns out unchanged, since the window's units can change
    // without it.
    pump_.SetMapping(units, frame);
    // A 1440 pixel frame in 720 units at 1 unit per point gives 2 pixels per point; in 1440 units
    // at 2 per point it also gives 2.
    if (units.x > 0) pixelsPerPoint_ = frame.x * unitsPerPoint_ / units.x;
    if (target_ && frame == frame_) return true;
    frame_ = frame;
    // The new texture does not hold the old picture, so the composer must not build on what it
    // drew before.
    if (composer_) composer_->Forget();
    target_.reset(SDL_CreateTexture(renderer_.get(), kFrameFormat, SDL_TEXTUREACCESS_TARGET,
                                    int(frame.x), int(frame.y)));
    if (!target_) {
        Log::Error(std::string("No frame texture: ") + SDL_GetError());
        return false;
    }
    return true;
}

void WindowBackend::PumpEvents(Input& input) {
    // A resize takes effect before the events after it, so their positions map to the new frame.
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        pump_.Handle(e, input);
        if (pump_.TakeResized()) RefreshFrame();
    }
    // Only ever set here, so an exposure stays pending until EndFrame has shown the picture.
    if (pump_.TakeExposed()) exposed_ = true;
}

void WindowBackend::WaitForEvents(double seconds) {
    // Rounded up, so a wait of 0.0004 seconds becomes 1 ms instead of none. With a null event SDL
    // leaves the event in the queue for PumpEvents.
    const int ms = static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000));
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

void WindowBackend::BeginFrame() {
    graphics_->SetOutputSize(frame_);
    graphics_->BeginFrame();
}

void WindowBackend::EndFrame() {
    // The frame texture keeps the picture: the window is shown again only when it changed or
    // the desktop lost the window's contents.
    const bool changed = ComposeFrame(target_.get(), kFrameFormat);
    if (changed || exposed_) {
        const std::vector<SDL_Rect> whole{{0, 0, int(frame_.x), int(frame_.y)}};
        // A GPU renderer skips ShowRects, as SDL does not allow mixing the window's surface with
        // it. A software one presents whole only when ShowRects fails.
        if (!software_ || !ShowRects(exposed_ ? whole : composer_->lastRects())) {
            SDL_SetRenderTarget(renderer_.get(), nullptr);
            SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
            SDL_RenderClear(renderer_.get());
            SDL_RenderCopy(renderer_.get(), target_.get(), nullptr, nullptr);
            SDL_RenderPresent(renderer_.get());
        }
        exposed_ = false;
        ++presents_;
    }
    if (!inPage_) pacer_.Wait();
}

bool WindowBackend::ShowRects(const std::vector<SDL_Rect>& rects) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    // Pixels are copied one to one without scaling, so a frame that was clamped to another size
    // than the window cannot go this way.
    if (!surface || surface->w != int(frame_.x) || surface->h != int(frame_.y)) return false;
    if (rects.empty()) return true;
    // The frame texture's pixels go straight into the window's surface, then to the display.
    SDL_SetRenderTarget(renderer_.get(), target_.get());
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    int rc = 0;
    for (const SDL_Rect& r : rects) {
        // Start of the rectangle in the surface: with x 10, y 2, a pitch of 2880 and 4 bytes per
        // pixel it is 2 * 2880 + 10 * 4 = 5800 bytes in.
        auto* pixels = static_cast<Uint8*>(surface->pixels) + r.y * surface->pitch +
                       r.x * surface->format->BytesPerPixel;
        // Reads from target_, set as render target above, in the surface's own format. Or-ing the
        // codes keeps one failure visible after later successes, and the caller then presents the
        // whole frame.
        rc |= SDL_RenderReadPixels(renderer_.get(), &r, surface->format->format, pixels,
                                   surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return rc == 0 &&
           SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), int(rects.size())) == 0;
}

}  // namespace vexlo::platform::sdl

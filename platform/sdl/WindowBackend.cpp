// Window, renderer and frame texture; sizes are re-read after every resize event.
#include "platform/sdl/WindowBackend.h"

#include <algorithm>

#include "platform/os/Log.h"

namespace vexlo::platform::sdl {

namespace {

constexpr float kDesktopShare = 0.9f;  // leave room for panels and the title bar

}  // namespace

Vector2 WindowBackend::FitToDesktop(Vector2 wanted, Vector2 usable) {
    if (usable.x <= 0 || usable.y <= 0) return wanted;
    const float scale =
        std::min({1.0f, usable.x * kDesktopShare / wanted.x, usable.y * kDesktopShare / wanted.y});
    return {std::max(1.0f, std::round(wanted.x * scale)),
            std::max(1.0f, std::round(wanted.y * scale))};
}

std::unique_ptr<WindowBackend> WindowBackend::Create(const BackendOptions& options) {
    std::unique_ptr<WindowBackend> b(new WindowBackend(options));
    if (!b->context_.ok()) {
        Log::Error("No window: " + b->context_.error() +
                   ". Without a display, run a scenario headless: vexlo --headless --script FILE");
        return nullptr;
    }
    if (!b->OpenWindow(options) || !b->RefreshFrame()) return nullptr;
    b->FinishSetUp(options);
    return b;
}

bool WindowBackend::OpenWindow(const BackendOptions& options) {
    const Vector2 wanted = ClampSize(options.size);
    Vector2 size = wanted;
    SDL_Rect usable{};
    if (options.fitToDesktop && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        size = FitToDesktop(wanted, {float(usable.w), float(usable.h)});
    }
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, int(size.x), int(size.y),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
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
    if (!renderer_) {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1,
                                           SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    if (!renderer_) {
        Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_.get(), &mode) == 0 && mode.refresh_rate > 0) {
        pacer_.SetRate(mode.refresh_rate);
    }
    return true;
}

bool WindowBackend::RefreshFrame() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    const Vector2 frame = ClampSize({float(w), float(h)});
    int pw = 0;
    int ph = 0;
    SDL_GetWindowSize(window_.get(), &pw, &ph);
    pump_.SetMapping({float(pw), float(ph)}, frame);
    if (target_ && frame == frame_) return true;
    frame_ = frame;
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
    pump_.Pump(input);
    if (pump_.TakeResized()) RefreshFrame();
    if (pump_.TakeExposed()) exposed_ = true;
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
        const SDL_Rect whole{0, 0, int(frame_.x), int(frame_.y)};
        if (!software_ || !ShowRegion(exposed_ ? whole : composer_->lastRegion())) {
            SDL_SetRenderTarget(renderer_.get(), nullptr);
            SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
            SDL_RenderClear(renderer_.get());
            SDL_RenderCopy(renderer_.get(), target_.get(), nullptr, nullptr);
            SDL_RenderPresent(renderer_.get());
        }
        exposed_ = false;
        ++presents_;
    }
    pacer_.Wait();
}

bool WindowBackend::ShowRegion(const SDL_Rect& region) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (!surface || surface->w != int(frame_.x) || surface->h != int(frame_.y)) return false;
    if (Empty(region)) return true;
    // The frame texture's pixels go straight into the window's surface, then to the display.
    SDL_SetRenderTarget(renderer_.get(), target_.get());
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    auto* pixels = static_cast<Uint8*>(surface->pixels) + region.y * surface->pitch +
                   region.x * surface->format->BytesPerPixel;
    const int rc = SDL_RenderReadPixels(renderer_.get(), &region, surface->format->format, pixels,
                                        surface->pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return rc == 0 && SDL_UpdateWindowSurfaceRects(window_.get(), &region, 1) == 0;
}

}  // namespace vexlo::platform::sdl

// Software rendering into a surface.
#include "platform/sdl/HeadlessBackend.h"

#include "platform/os/Log.h"

namespace vexlo::platform::sdl {

// Builds an SDL software renderer over a 32-bit surface in Create and gives up with nullptr at the
// first failure. Surface, event mapping and output size all use frame_, so pointer positions and
// drawing share one pixel grid. In each frame, the output size is set before graphics begins, and
// the result is presented only when ComposeFrame returns true.
std::unique_ptr<HeadlessBackend> HeadlessBackend::Create(const BackendOptions& options) {
    std::unique_ptr<HeadlessBackend> b(new HeadlessBackend(options));
    if (!b->context_.ok()) {
        Log::Error("Headless backend not started: " + b->context_.error());
        return nullptr;
    }
    // A scale of zero or less leaves scale_ at 1. The product is clamped afterwards: 640 by 360 at
    // scale 2 asks for 1280 by 720.
    if (options.scale > 0) b->scale_ = options.scale;
    b->frame_ = ClampSize(options.size * b->scale_);
    b->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(b->frame_.x),
                                                     static_cast<int>(b->frame_.y), 32,
                                                     SDL_PIXELFORMAT_RGBA32));
    if (b->surface_) b->renderer_.reset(SDL_CreateSoftwareRenderer(b->surface_.get()));
    if (!b->renderer_) {
        Log::Error(std::string("Headless backend not started: ") + SDL_GetError());
        return nullptr;
    }
    b->pump_.SetMapping(b->frame_, b->frame_);
    b->FinishSetUp(options);
    return b;
}

void HeadlessBackend::PumpEvents(Input& input) {
    pump_.Pump(input);
}

void HeadlessBackend::BeginFrame() {
    graphics_->SetOutputSize(frame_);
    graphics_->BeginFrame();
}

void HeadlessBackend::EndFrame() {
    if (ComposeFrame(nullptr, surface_->format->format)) SDL_RenderPresent(renderer_.get());
}

}  // namespace vexlo::platform::sdl

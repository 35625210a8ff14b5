// Shared set-up and frame read-back.
#include "platform/sdl/SdlBackendBase.h"

#include <SDL_image.h>

#include "platform/audio/SilentAudioDevice.h"
#include "platform/os/Log.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace vexlo::platform::sdl {

// Sets up what the backends have in common, then composes frames and reads them back. FinishSetUp
// needs renderer_ and frame_ to be set already, because it hands both to the objects it creates.
// From then on graphics_ records draw calls, and ComposeFrame passes that list to composer_, which
// puts it on the target. CaptureFrame and ReadPixel read pixels back from FrameTexture() or, when
// that is null, from the current render target, and SaveScreenshot writes a captured frame as PNG.
SdlBackendBase::SdlBackendBase(const BackendOptions& options, bool headless)
    : context_(headless, options.appId), sprites_(options.artDirectory) {}

void SdlBackendBase::FinishSetUp(const BackendOptions& options) {
    graphics_ = std::make_unique<SdlRenderer>(renderer_.get(), sprites_, fonts_);
    graphics_->SetOutputSize(frame_);
    // Recording makes graphics_ store its calls as ops instead of running them at once;
    // ComposeFrame needs that list.
    graphics_->SetRecording(true);
    composer_ = std::make_unique<FrameComposer>(renderer_.get());
    composer_->SetChecking(options.checkFrames);
    if (!options.audio) {
        audio_ = std::make_unique<SilentAudioDevice>();
    } else if (IsHeadless()) {
        audio_ = SdlAudioDevice::Open(std::string("dummy"));
    } else {
        audio_ = SdlAudioDevice::Open();
    }
}

bool SdlBackendBase::ComposeFrame(SDL_Texture* target, Uint32 format) {
    const SDL_Point size{static_cast<int>(frame_.x), static_cast<int>(frame_.y)};
    lastComposed_ = composer_->Compose(graphics_->ops(), target, size, format);
    // A partial redraw counts as a change just as a whole one does.
    return lastComposed_ != FrameComposer::Outcome::Unchanged;
}

SurfacePtr SdlBackendBase::CaptureFrame() {
    const int w = static_cast<int>(frame_.x);
    const int h = static_cast<int>(frame_.y);
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!out) return out;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_.get());
    if (SDL_Texture* t = FrameTexture()) SDL_SetRenderTarget(renderer_.get(), t);
    const int rc = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                        out->pixels, out->pitch);
    // The target was switched only if there is a frame texture, so only then is it put back.
    if (FrameTexture()) SDL_SetRenderTarget(renderer_.get(), previous);
    if (rc != 0) {
        Log::Warning(std::string("Frame not read back: ") + SDL_GetError());
        return nullptr;
    }
    return out;
}

bool SdlBackendBase::SaveScreenshot(const std::filesystem::path& file) {
    SurfacePtr frame = CaptureFrame();
    if (!frame || IMG_SavePNG(frame.get(), file.c_str()) != 0) {
        Log::Warning("Screenshot not written: " + file.string() + " (" + IMG_GetError() + ")");
        return false;
    }
    return true;
}

std::optional<Color> SdlBackendBase::ReadPixel(int x, int y) {
    const int w = static_cast<int>(frame_.x);
    const int h = static_cast<int>(frame_.y);
    if (x < 0 || y < 0 || x >= w || y >= h) return std::nullopt;
    Uint8 rgba[4] = {0, 0, 0, 0};
    // Callers count y from the bottom, SDL's rows from the top: with h = 720, y = 0 reads row 719.
    const SDL_Rect r{x, h - 1 - y, 1, 1};
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_.get());
    if (SDL_Texture* t = FrameTexture()) SDL_SetRenderTarget(renderer_.get(), t);
    // The pitch is 4 bytes, one RGBA pixel.
    const int rc = SDL_RenderReadPixels(renderer_.get(), &r, SDL_PIXELFORMAT_RGBA32, rgba, 4);
    if (FrameTexture()) SDL_SetRenderTarget(renderer_.get(), previous);
    if (rc != 0) return std::nullopt;
    return Color{rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
}

}  // namespace vexlo::platform::sdl

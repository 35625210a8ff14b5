// What the window and headless backends share: the SDL context, the renderer and its Graphics,
// fonts, sprite art, the audio device, the event pump, and reading the drawn frame back
// (screenshots, pixel probes). Members are ordered so textures and fonts are freed before the
// renderer and SDL itself go down. Depends on SdlRenderer, SdlEventPump, SdlAudioDevice.
#pragma once

#include <memory>

#include "platform/backend/Backend.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/FrameComposer.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlRenderer.h"

namespace vexlo::platform::sdl {

class SdlBackendBase : public Backend {
  public:
    ~SdlBackendBase() override = default;

    bool IsCloseRequested() const override { return pump_.closeRequested(); }
    Vector2 ScreenSize() const override { return frame_; }
    Graphics& graphics() override { return *graphics_; }
    AudioDevice& audio() override { return *audio_; }
    bool SaveScreenshot(const std::filesystem::path& file) override;
    std::optional<Color> ReadPixel(int x, int y) override;
    int FrameMismatches() const override { return composer_->mismatches(); }

    SdlRenderer& renderer() { return *graphics_; }
    // What the last frame's drawing did: nothing (the picture stood still), a region, or all.
    FrameComposer::Outcome lastComposed() const { return lastComposed_; }
    FrameComposer& composer() { return *composer_; }
    SdlEventPump& eventPump() { return pump_; }
    SpriteLibrary& spriteLibrary() { return sprites_; }
    // The last drawn frame as an RGBA surface (nullptr on failure).
    SurfacePtr CaptureFrame();

  protected:
    SdlBackendBase(const BackendOptions& options, bool headless);
    // Creates graphics_ and audio_ once renderer_ exists.
    void FinishSetUp(const BackendOptions& options);
    // Puts the frame's recorded calls on target (nullptr: the renderer's output) and tells
    // whether the picture changed.
    bool ComposeFrame(SDL_Texture* target, Uint32 format);
    // The texture holding the frame, or nullptr when the renderer's own output is the frame.
    virtual SDL_Texture* FrameTexture() { return nullptr; }

    SdlContext context_;
    WindowPtr window_;
    SurfacePtr surface_;
    RendererPtr renderer_;
    SpriteLibrary sprites_;
    FontLibrary fonts_;
    std::unique_ptr<SdlRenderer> graphics_;
    std::unique_ptr<FrameComposer> composer_;
    FrameComposer::Outcome lastComposed_ = FrameComposer::Outcome::Whole;
    std::unique_ptr<AudioDevice> audio_;
    SdlEventPump pump_;
    Vector2 frame_;
};

}  // namespace vexlo::platform::sdl

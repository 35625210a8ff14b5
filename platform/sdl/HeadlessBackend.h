// The backend with no display and no sound card: SDL's dummy video driver, a software renderer
// drawing into an RGBA surface of the asked size times the scale (clamped), so a scale of 2
// draws what a doubled high-DPI window would, and the dummy audio driver (or the
// silent device). Events pushed into SDL's queue still reach Input. Depends on SdlBackendBase.
#pragma once

#include <memory>

#include "platform/sdl/SdlBackendBase.h"

namespace vexlo::platform::sdl {

class HeadlessBackend final : public SdlBackendBase {
  public:
    // nullptr (and a log line) when SDL cannot start.
    static std::unique_ptr<HeadlessBackend> Create(const BackendOptions& options);

    bool IsHeadless() const override { return true; }
    float PixelsPerPoint() const override { return scale_; }
    void PumpEvents(Input& input) override;
    void BeginFrame() override;
    void EndFrame() override;

    SDL_Surface* surface() { return surface_.get(); }

  private:
    explicit HeadlessBackend(const BackendOptions& options) : SdlBackendBase(options, true) {}

    float scale_ = 1;
};

}  // namespace vexlo::platform::sdl

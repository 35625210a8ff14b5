// Runs an engine on a backend: each frame takes the platform's events into the engine's Input,
// runs one Engine::Step, and draws inside the step's render hook (SceneRenderer through the
// backend's Graphics, then present). It also lends the backend's audio device and sprite
// library to the engine's components (MediaServices) and its clipboard to the engine's, and
// advances audio time. A closed window
// becomes Application::Quit. Depends on Engine, Backend, SceneRenderer; no SDL.
#pragma once

#include <functional>

#include "platform/backend/Backend.h"
#include "platform/render/SceneRenderer.h"
#include "platform/runtime/MediaServices.h"

namespace vexlo::platform {

class Engine;
class SpriteLibrary;

class FrameLoop {
  public:
    // sprites may be nullptr (scenes then need their own library).
    FrameLoop(Engine& engine, Backend& backend, SpriteLibrary* sprites);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // One frame: events, Step (drawing and present included), SliceQueue's share, audio time.
    void RunFrame();
    // Frames until quit is asked or the window closes (or maxFrames ran, when >= 0).
    int Run(int maxFrames = -1);
    bool ShouldStop() const;

    SceneRenderer& sceneRenderer() { return sceneRenderer_; }
    // Drawn after the scene, before present (debug overlays, the scenario runner's marks).
    void SetOverlay(std::function<void(Graphics&)> overlay) { overlay_ = std::move(overlay); }

  private:
    void Render();

    Engine& engine_;
    Backend& backend_;
    MediaServices::Binding media_;
    SceneRenderer sceneRenderer_;
    std::function<void(Graphics&)> overlay_;
};

}  // namespace vexlo::platform

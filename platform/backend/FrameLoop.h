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

    // Idle waits last at most this long, so time keeps flowing in steps a frame may take.
    static constexpr double kMaxIdleSeconds = 0.25;

    // One frame: events, Step (drawing and present included), SliceQueue's share, audio time.
    void RunFrame();
    // Seconds until the next frame has anything to do unless an event comes (see
    // Engine::SecondsUntilWork): a loop driven from outside (a browser's animation frames) may
    // skip frames while it is above 0; 0 means the next frame is due.
    double IdleSeconds() const;
    // Sleeps until an event arrives or the next frame is due (at most kMaxIdleSeconds); at once
    // when it is due. Desktop loops call it before each RunFrame.
    void WaitForWork();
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

// The engine context: owns the scenes, time, routines, both tween facilities, input, swipe
// recogniser, preferences and the other platform services, and runs one frame per Step(). There
// is no process-wide engine; several can live in one process. Engine::Current() names the engine
// whose frame (or load) is running on this thread, for the few statics that must find one.
//
// One frame, Step(), in this order:
//   1. time      Time advances by the clock's delta (clamped to maximumDeltaTime) and timeScale.
//   2. input     Input::BeginFrame, SwipeRecognizer::Update (its handlers run here), pointer
//                handlers through the pick (PointerDispatcher).
//   3. fixed     as many FixedUpdate passes as whole fixedDeltaTime steps of scaled time are due.
//   4. update    Start for components not started yet, then Update.
//   5. routines  next-frame and seconds waits that are due.
//   6. tweens    the named-option tweens, then the small facility.
//   7. late      LateUpdate.
//   8. destroy   everything destroyed this frame is freed; then scene loads and unloads asked
//                for this frame, and async loads that are due, are applied (new scenes awake).
//   9. render    the render hook, if one is installed (the backend draws here).
//  10. end       end-of-frame routine waits: objects destroyed this frame are gone by now.
//  11. prefs     PlayerPrefs::FlushIfDirty.
// Loads asked for in steps 9 to 11, or between frames, take effect at the end of the next frame.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/os/Application.h"
#include "platform/os/Clipboard.h"
#include "platform/runtime/Clock.h"
#include "platform/input/Input.h"
#include "platform/scene/Lifecycle.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/tween/QuickTween.h"
#include "platform/runtime/RoutineScheduler.h"
#include "platform/scene/SceneManager.h"
#include "platform/input/SwipeRecognizer.h"
#include "platform/os/SystemInfo.h"
#include "platform/os/TextResources.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tweener.h"
#include "platform/math/Vector2.h"

namespace vexlo::platform {

struct EngineOptions {
    // Directory of the preference file; empty means the user data directory.
    std::filesystem::path dataDir;
    // Assets folder for text resources; empty means TextResources' own search.
    std::filesystem::path assetsDir;
    Vector2 screenSize{720, 1280};
    // Frame time source; none means the real monotonic clock.
    std::unique_ptr<Clock> clock;
};

class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine whose frame or scene build is running on this thread, or nullptr.
    static Engine* Current();
    // Makes an engine current for a block (Step and loads do this themselves).
    class Scope {
      public:
        explicit Scope(Engine& engine);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Engine* previous_;
    };

    // Runs one frame (see the order above); a call from inside a frame is refused.
    void Step();
    void RunFrames(int frames);
    bool InFrame() const { return inFrame_; }

    // Called once per frame after destruction and scene changes; the backend draws here.
    void SetRenderHook(std::function<void(Engine&)> hook) { renderHook_ = std::move(hook); }
    void SetScreenSize(Vector2 pixels);
    Vector2 screenSize() const { return screenSize_; }
    Clock& clock() { return *clock_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    bool IsQuitRequested() const { return application.IsQuitRequested(); }

    // The context, in construction order (teardown runs the other way, scenes first).
    Time time;

  private:
    std::unique_ptr<Clock> clock_;
    Vector2 screenSize_;

  public:
    RoutineScheduler routines;
    Tweener tweener;
    QuickTween quickTween;
    Input input;
    SwipeRecognizer swipe;
    PlayerPrefs prefs;
    Application application;
    TextResources texts;
    SystemInfo system;
    Clipboard clipboard;

  private:
    Lifecycle lifecycle_;

  public:
    SceneManager scenes;
    PointerDispatcher pointer;

  private:
    void AdvanceTime(double realDelta);
    void RunFixedSteps();

    std::function<void(Engine&)> renderHook_;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
};

}  // namespace vexlo::platform

// The engine context: owns the scenes, time, routines, both tween facilities, input, swipe
// recogniser, pointer and key dispatch, preferences, the clipboard and the other platform services,
// and runs one frame per Step(). It sits above scene/, tween/ and input/ (it owns their parts) and
// below render/, ui/ and audio/ (their components ask it for things). This header names the
// parts only: include the header of each part you use (platform/tween/Tweener.h, ...).
//
// One engine per process. Constructing an Engine while another one lives throws
// std::logic_error. The process-wide game state (Singleton instances, the records GameData and
// VexloData, GameManager's once-only flag, GameController's statics, the flow's app state and
// the like) belongs to the live engine: what is not a handle (handles die with their objects) is
// put back to its start value through AddStaticReset when the engine is destroyed, so the next
// engine starts afresh.
//
// One frame, Step(), in this order:
//   1. time      Time advances by the clock's delta (clamped to maximumDeltaTime) and timeScale.
//   2. start     Start for every enabled component that has not started (made between frames,
//                or at the end of the last one), so nothing sees input before its Start.
//   3. input     Input::BeginFrame, SwipeRecognizer::Update (its handlers run here), pointer
//                handlers through the pick (PointerDispatcher; the pointer is picked only in a
//                frame with pointer events, a still pointer keeps what it was over), then the
//                key presses to their handlers (KeyDispatcher).
//   4. fixed     as many FixedUpdate passes as whole fixedDeltaTime steps of scaled time are due.
//   5. update    Start for components enabled since step 2, then Update.
//   6. routines  next-frame and seconds waits that are due.
//   7. tweens    the named-option tweens, then the small facility.
//   8. late      LateUpdate.
//   9. destroy   everything destroyed this frame is freed; then scene loads and unloads asked
//                for this frame, and async loads that are due, are applied (new scenes awake).
//  10. start     Start for components enabled since step 5 (new scenes among them), so nothing
//                is drawn before its Start.
//  11. render    the render hook, if one is installed (the backend draws here: the SDL
//                backends record the frame's draw calls and put on screen only what changed,
//                nothing when the picture stands still).
//  12. end       end-of-frame routine waits: objects destroyed this frame are gone by now.
//  13. prefs     PlayerPrefs::FlushIfDirty.
// Loads asked for in steps 10 to 13, or between frames, take effect at the end of the next frame.
// The passes (Start, FixedUpdate, Update, LateUpdate) call only what the lifecycle keeps listed
// (scene/EnabledRegistry): enabled behaviours, and for a per-frame pass only those whose class
// has that callback; no pass walks the scenes.
//
// Every Step is a whole frame: a manual clock (tests, scenarios, --fixed-dt) gets every frame it
// asks for, each drawn. Drawing on demand is the backend's part (what it puts on screen) and the
// frame loop's (FrameLoop::WaitForWork, IdleSeconds): SecondsUntilWork tells how long the next
// Steps would do nothing but let time pass, so a desktop loop may sleep until an event or then,
// and a loop driven from outside (a browser's animation frames) may skip calling Step.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/math/Vector2.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Time.h"

namespace vexlo::platform {

class Application;
class Clipboard;
class Input;
class KeyDispatcher;
class Lifecycle;
class PlayerPrefs;
class PointerDispatcher;
class QuickTween;
class RoutineScheduler;
class SceneManager;
class SwipeRecognizer;
class SystemInfo;
class TextResources;
class Tweener;

struct EngineOptions {
    // Directory of the preference file; empty means the user data directory.
    std::filesystem::path dataDir;
    // The preference keys the game uses; the store keeps others only within a bound (see
    // PreferenceFile::Limits). Empty: every key counts as the game's.
    std::function<bool(std::string_view key)> knownPrefKey;
    // Assets folder for text resources; empty means TextResources' own search.
    std::filesystem::path assetsDir;
    Vector2 screenSize{720, 1280};
    // Frame time source; none means the real monotonic clock.
    std::unique_ptr<Clock> clock;
};

class Engine {
  public:
    // Throws std::logic_error while another engine lives.
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine, or nullptr. Main thread only.
    static Engine* Current();
    // Registers a function that puts process-wide game state back to its start value; every
    // registered function runs when the live engine is destroyed, after its scenes are gone.
    // Returns true, for the file that owns such state to register at static initialisation:
    //   [[maybe_unused]] const bool kReset = platform::Engine::AddStaticReset(&ResetStatics);
    static bool AddStaticReset(void (*reset)());

    // Runs one frame (see the order above); a call from inside a frame is refused.
    void Step();
    // How long nothing will happen unless input arrives: 0 when the next frame has work (a
    // behaviour with a per-frame callback, a tween, a routine waiting for the next frame, a
    // component to start, a load or a destruction, queued input, a quit asked for), the real
    // seconds until the nearest timed routine wait otherwise, infinity when nothing waits. A
    // frame loop may sleep that long, or until an event, before the next Step.
    double SecondsUntilWork() const;
    void RunFrames(int frames);
    bool InFrame() const { return inFrame_; }

    // Called once per frame after destruction and scene changes; the backend draws here.
    void SetRenderHook(std::function<void(Engine&)> hook) { renderHook_ = std::move(hook); }
    void SetScreenSize(Vector2 pixels);
    Vector2 screenSize() const { return screenSize_; }
    Clock& clock() { return *clock_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    bool IsQuitRequested() const;

  private:
    struct Parts;  // the parts, in construction order (teardown runs the other way)
    // The first thing an engine builds, so a second engine fails before it touches anything.
    static std::unique_ptr<Parts> MakeParts(Engine& engine, const EngineOptions& options);

    std::unique_ptr<Parts> parts_;
    std::unique_ptr<Clock> clock_;
    Vector2 screenSize_;

  public:
    Time& time;
    RoutineScheduler& routines;
    Tweener& tweener;
    QuickTween& quickTween;
    Input& input;
    SwipeRecognizer& swipe;
    PlayerPrefs& prefs;
    Application& application;
    TextResources& texts;
    SystemInfo& system;
    Clipboard& clipboard;
    SceneManager& scenes;
    PointerDispatcher& pointer;
    KeyDispatcher& keys;

  private:
    void AdvanceTime(double realDelta);
    void RunFixedSteps();

    Lifecycle& lifecycle_;
    std::function<void(Engine&)> renderHook_;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
};

}  // namespace vexlo::platform

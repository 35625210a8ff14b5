// The frame loop. Keep Step's order in sync with the list in Engine.h.
#include "platform/runtime/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/KeyDispatcher.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/input/SwipeRecognizer.h"
#include "platform/os/Application.h"
#include "platform/os/Clipboard.h"
#include "platform/os/Log.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/os/SystemInfo.h"
#include "platform/os/TextResources.h"
#include "platform/runtime/RoutineScheduler.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/QuickTween.h"
#include "platform/tween/Tweener.h"

namespace vexlo::platform {

namespace {

constexpr int kMaxFixedStepsPerFrame = 20;

TextResources MakeTexts(const std::filesystem::path& dir) {
    return dir.empty() ? TextResources() : TextResources(dir);
}

// A function-local static is built on first use, so files may register during static
// initialisation in whatever order their initialisers run.
std::vector<void (*)()>& StaticResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

// Members are built in the order declared below, whatever the initialiser list says. routines must
// follow time, whose reference it keeps, and precede lifecycle, whose callback calls into it.
// lifecycle receives scenes before that member is built, so its constructor may only bind the
// reference, not use it.
struct Engine::Parts {
    Parts(Engine& engine, const EngineOptions& options)
        : routines(time),
          prefs(PlayerPrefs::FilePathFor(options.dataDir), {.isKnownKey = options.knownPrefKey}),
          texts(MakeTexts(options.assetsDir)),
          lifecycle(scenes, [this](const Behaviour& b) { routines.StopAll(b); }),
          scenes(engine, lifecycle),
          pointer(input) {}

    Time time;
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
    Lifecycle lifecycle;
    SceneManager scenes;
    PointerDispatcher pointer;
    KeyDispatcher keys;
};

std::unique_ptr<Engine::Parts> Engine::MakeParts(Engine& engine, const EngineOptions& options) {
    if (Current()) {
        Log::Error("A second engine was created while one lives; there is one per process");
        throw std::logic_error("vexlo: an Engine already lives in this process (see Engine.h)");
    }
    return std::make_unique<Parts>(engine, options);
}

Engine* Engine::Current() {
    SceneManager* live = SceneManager::Live();
    return live ? &live->engine() : nullptr;
}

bool Engine::AddStaticReset(void (*reset)()) {
    StaticResets().push_back(reset);
    return true;
}

Engine::Engine(EngineOptions options)
    : parts_(MakeParts(*this, options)),
      clock_(options.clock ? std::move(options.clock) : std::make_unique<RealClock>()),
      screenSize_(options.screenSize),
      time(parts_->time),
      routines(parts_->routines),
      tweener(parts_->tweener),
      quickTween(parts_->quickTween),
      input(parts_->input),
      swipe(parts_->swipe),
      prefs(parts_->prefs),
      application(parts_->application),
      texts(parts_->texts),
      system(parts_->system),
      clipboard(parts_->clipboard),
      scenes(parts_->scenes),
      pointer(parts_->pointer),
      keys(parts_->keys),
      lifecycle_(parts_->lifecycle) {
    input.SetScreenSize(screenSize_);
}

Engine::~Engine() {
    // Scenes go first, while the schedulers still exist, because the lifecycle's callback stops
    // routines by owner. The resets run last in this body, in registration order, before parts_
    // itself is freed.
    scenes.DestroyAll();
    routines.Clear();
    tweener.Clear();
    quickTween.Clear();
    for (void (*reset)() : StaticResets()) reset();
}

bool Engine::IsQuitRequested() const {
    return application.IsQuitRequested();
}

void Engine::SetScreenSize(Vector2 pixels) {
    screenSize_ = pixels;
    input.SetScreenSize(pixels);
}

void Engine::AdvanceTime(double realDelta) {
    // Clamping comes before scaling, so the cap limits unscaled time as well: with
    // maximumDeltaTime 0.1 and timeScale 0.5, a 2 second stall adds 0.1 to unscaledTime and 0.05
    // to time. Negative deltas and scales count as 0. maximumDeltaTime must not be negative, since
    // std::clamp needs ordered bounds.
    const double dt = std::clamp(realDelta, 0.0, static_cast<double>(time.maximumDeltaTime));
    const float scale = std::max(0.0f, time.timeScale);
    time.unscaledDeltaTime = static_cast<float>(dt);
    time.deltaTime = static_cast<float>(dt * scale);
    time.unscaledTime += dt;
    time.time += dt * scale;
    ++time.frameCount;
}

void Engine::RunFixedSteps() {
    const double step = time.fixedDeltaTime;
    if (step <= 0) return;
    // Time left over carries into the next frame: with a step of 0.02 and a frame of 0.05, two
    // passes run and 0.01 stays. The small tolerance in the loop keeps rounding from delaying a
    // step that is due.
    fixedAccumulator_ += time.deltaTime;
    const float frameDelta = time.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ + 1e-7 >= step && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        time.fixedTime += step;
        // FixedUpdate callbacks read the fixed step through deltaTime; the frame's own value is
        // put back after the loop for Update and the tweens.
        time.deltaTime = time.fixedDeltaTime;
        lifecycle_.RunPass(Lifecycle::Pass::FixedUpdate);
        ++steps;
    }
    // At the cap, at most one step of backlog is kept. With a step of 0.02 and 1 second
    // accumulated, 20 passes use 0.4 and the remaining 0.6 is cut to 0.02.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);
    time.deltaTime = frameDelta;
}

void Engine::Step() {
    if (inFrame_) {
        Log::Error("Engine::Step called from inside a frame; ignored");
        return;
    }
    // The clock is read after the re-entry check, so a refused call uses up no clock time and no
    // queued one-off delta.
    AdvanceTime(clock_->NextDelta());
    inFrame_ = true;

    lifecycle_.RunPass(Lifecycle::Pass::Start);

    input.BeginFrame();
    swipe.Update(input, static_cast<float>(time.unscaledTime));
    pointer.Dispatch();
    keys.Dispatch(input);

    RunFixedSteps();

    lifecycle_.RunPass(Lifecycle::Pass::Start);
    lifecycle_.RunPass(Lifecycle::Pass::Update);

    routines.RunFramePass();

    tweener.Step(time.deltaTime, time.unscaledDeltaTime);
    quickTween.Step(time.deltaTime, time.unscaledDeltaTime);

    lifecycle_.RunPass(Lifecycle::Pass::LateUpdate);

    scenes.ApplyPending();

    lifecycle_.RunPass(Lifecycle::Pass::Start);
    if (renderHook_) renderHook_(*this);

    routines.RunEndOfFramePass();

    prefs.FlushIfDirty(time.unscaledTime);

    inFrame_ = false;
}

double Engine::SecondsUntilWork() const {
    using Pass = Lifecycle::Pass;
    for (Pass pass : {Pass::Start, Pass::FixedUpdate, Pass::Update, Pass::LateUpdate}) {
        if (lifecycle_.HasWork(pass)) return 0;
    }
    // A delayed call counts as work however far off it is; only timed routine waits, below, let
    // the loop sleep for a finite time.
    if (tweener.Count() > 0 || quickTween.AnimationCount() > 0 ||
        quickTween.DelayedCallCount() > 0 || scenes.HasPending() ||
        lifecycle_.HasPendingDestroy() || input.HasQueued() || IsQuitRequested()) {
        return 0;
    }
    return routines.SecondsUntilDue();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

}  // namespace vexlo::platform

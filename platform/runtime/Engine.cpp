// The frame loop. Keep Step's order in sync with the list in Engine.h.
#include "platform/runtime/Engine.h"

#include <algorithm>

#include "platform/os/Log.h"

namespace vexlo::platform {

namespace {

thread_local Engine* tCurrent = nullptr;
constexpr int kMaxFixedStepsPerFrame = 20;

TextResources MakeTexts(const std::filesystem::path& dir) {
    return dir.empty() ? TextResources() : TextResources(dir);
}

}  // namespace

Engine* Engine::Current() {
    return tCurrent;
}

Engine::Scope::Scope(Engine& engine) : previous_(tCurrent) {
    tCurrent = &engine;
}
Engine::Scope::~Scope() {
    tCurrent = previous_;
}

Engine::Engine(EngineOptions options)
    : clock_(options.clock ? std::move(options.clock) : std::make_unique<RealClock>()),
      screenSize_(options.screenSize),
      routines(time),
      tweener(time),
      quickTween(time),
      prefs(PlayerPrefs::FilePathFor(options.dataDir)),
      texts(MakeTexts(options.assetsDir)),
      lifecycle_(scenes, routines),
      scenes(*this, lifecycle_),
      pointer(*this) {
    input.SetScreenSize(screenSize_);
}

Engine::~Engine() {
    {
        Scope scope(*this);
        scenes.DestroyAll();
        routines.Clear();
        tweener.Clear();
        quickTween.Clear();
    }
    if (tCurrent == this) tCurrent = nullptr;
}

void Engine::SetScreenSize(Vector2 pixels) {
    screenSize_ = pixels;
    input.SetScreenSize(pixels);
}

void Engine::AdvanceTime(double realDelta) {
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
    fixedAccumulator_ += time.deltaTime;
    const float frameDelta = time.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ + 1e-7 >= step && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        time.fixedTime += step;
        time.deltaTime = time.fixedDeltaTime;
        lifecycle_.RunPass(Lifecycle::Pass::FixedUpdate);
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);
    time.deltaTime = frameDelta;
}

void Engine::Step() {
    if (inFrame_) {
        Log::Error("Engine::Step called from inside a frame; ignored");
        return;
    }
    Scope scope(*this);
    AdvanceTime(clock_->NextDelta());
    inFrame_ = true;

    input.BeginFrame();
    swipe.Update(input, static_cast<float>(time.unscaledTime));
    pointer.Dispatch();

    RunFixedSteps();

    lifecycle_.RunPass(Lifecycle::Pass::Start);
    lifecycle_.RunPass(Lifecycle::Pass::Update);

    routines.RunFramePass();

    tweener.Step();
    quickTween.Step();

    lifecycle_.RunPass(Lifecycle::Pass::LateUpdate);

    scenes.ApplyPending();

    if (renderHook_) renderHook_(*this);

    routines.RunEndOfFramePass();

    prefs.FlushIfDirty();

    inFrame_ = false;
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

}  // namespace vexlo::platform

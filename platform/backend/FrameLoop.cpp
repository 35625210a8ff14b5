// One frame = events, Engine::Step (which calls Render through its hook), the slices of searches
// that have no thread, audio time.
#include "platform/backend/FrameLoop.h"

#include <algorithm>

#include "platform/os/Application.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SliceQueue.h"

namespace vexlo::platform {

// Drives one engine on one backend. RunFrame passes events, close requests and size changes in
// before Engine::Step, so the step already works with them, and Render draws through the hook
// installed here. Run alternates WaitForWork and RunFrame until ShouldStop. The hook captures
// this, and the destructor removes it and the clipboard, so the engine must outlive the loop.
FrameLoop::FrameLoop(Engine& engine, Backend& backend, SpriteLibrary* sprites)
    : engine_(engine), backend_(backend), media_(engine, MediaServices{&backend.audio(), sprites}) {
    engine_.SetScreenSize(backend_.ScreenSize());
    engine_.SetRenderHook([this](Engine&) { Render(); });
    engine_.clipboard.Attach(backend_.SystemClipboard());
}

FrameLoop::~FrameLoop() {
    engine_.SetRenderHook({});
    engine_.clipboard.Attach(nullptr);
}

void FrameLoop::Render() {
    backend_.BeginFrame();
    sceneRenderer_.Draw(engine_, backend_.graphics());
    if (overlay_) overlay_(backend_.graphics());
    backend_.EndFrame();
}

void FrameLoop::RunFrame() {
    backend_.PumpEvents(engine_.input);
    if (backend_.IsCloseRequested()) engine_.application.Quit();
    if (backend_.ScreenSize() != engine_.screenSize()) engine_.SetScreenSize(backend_.ScreenSize());
    engine_.Step();
    SliceQueue::Shared().RunFrame();  // searches of a build without threads, between frames
    backend_.audio().Advance(engine_.time.unscaledDeltaTime);
}

double FrameLoop::IdleSeconds() const {
    // Zero keeps WaitForWork from sleeping once the loop is to end.
    if (ShouldStop()) return 0;
    return engine_.SecondsUntilWork();
}

void FrameLoop::WaitForWork() {
    const double idle = IdleSeconds();
    // With 2 s idle the wait is cut to 0.25 s, and Run then makes a frame even without an event.
    if (idle > 0) backend_.WaitForEvents(std::min(idle, kMaxIdleSeconds));
}

bool FrameLoop::ShouldStop() const {
    return engine_.IsQuitRequested() || backend_.IsCloseRequested();
}

int FrameLoop::Run(int maxFrames) {
    int frames = 0;
    // A maxFrames of 0 runs nothing; a negative one sets no limit.
    while (!ShouldStop() && (maxFrames < 0 || frames < maxFrames)) {
        WaitForWork();
        RunFrame();
        ++frames;
    }
    return frames;
}

}  // namespace vexlo::platform

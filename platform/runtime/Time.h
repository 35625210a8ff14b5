// Frame time of one engine, written by Engine::Step from its Clock and read by everything else.
// deltaTime and time follow timeScale; the unscaled pair does not. During the fixed-step pass
// deltaTime reads fixedDeltaTime. Plain values; nothing here reads a clock.
#pragma once

namespace vexlo::platform {

struct Time {
    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledDeltaTime = 0;  // real seconds of this frame (clamped to maximumDeltaTime)
    float timeScale = 1;          // 0 freezes scaled time; negative values count as 0
    double time = 0;              // scaled seconds since the engine started, at this frame
    double unscaledTime = 0;      // real seconds since the engine started, at this frame
    double fixedTime = 0;         // scaled time of the last fixed step
    int frameCount = 0;           // frames begun so far (1 during the first frame)
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame (a stall) counts as this long
};

}  // namespace vexlo::platform

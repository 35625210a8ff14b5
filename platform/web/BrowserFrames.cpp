// emscripten_set_main_loop_arg around one std::function.
#include "platform/web/BrowserFrames.h"

#include <emscripten.h>

#include <utility>

namespace vexlo::platform::web {

namespace {

std::function<bool()>& Step() {
    static std::function<bool()> step;
    return step;
}

void OneFrame(void*) {
    if (!Step() || !Step()()) {
        emscripten_cancel_main_loop();
        Step() = nullptr;
    }
}

}  // namespace

void BrowserFrames::Run(std::function<bool()> step) {
    Step() = std::move(step);
    // 0 frames per second: the browser's own animation frames pace the loop. Not simulating an
    // infinite loop: main returns, and what the step holds lives on the heap.
    emscripten_set_main_loop_arg(OneFrame, nullptr, 0, 0);
}

}  // namespace vexlo::platform::web

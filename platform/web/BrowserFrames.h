// The page's frame loop: the browser calls the step once per display frame
// (requestAnimationFrame, so a hidden tab pauses) until it returns false. Control must go back
// to the browser between frames, or the page would neither draw nor take input. Emscripten only;
// main thread, one loop per page.
#pragma once

#include <functional>

namespace vexlo::platform::web {

struct BrowserFrames {
    // Installs step as the page's loop and returns at once; the first call comes with the next
    // display frame.
    static void Run(std::function<bool()> step);
};

}  // namespace vexlo::platform::web

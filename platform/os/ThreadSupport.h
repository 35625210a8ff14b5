// Whether this build can start threads: a web page built without them cannot, and its work
// runs on the page's one thread instead.
#pragma once

namespace vexlo::platform {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace vexlo::platform

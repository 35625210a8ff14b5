// Notes SIGINT and SIGTERM so a run can stop cleanly and say it was stopped: the handler only
// records the signal (and puts the default action back, so a second one ends the process at
// once). Installed before SDL starts, which then leaves these two signals alone instead of
// turning them into a quit event that looks like a closed window. POSIX; no SDL, no engine.
#pragma once

#include <string>

namespace vexlo::app {

class Interrupts {
  public:
    // Installs the handlers and forgets any signal seen before; safe to call again.
    static void Install();
    // The first signal received since Install, or 0.
    static int Signal();
    // "SIGINT", "SIGTERM", else "signal N".
    static std::string Name(int signal);
};

}  // namespace vexlo::app

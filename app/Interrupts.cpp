// Signal handlers that record SIGINT and SIGTERM for the frame loop to see.
#include "app/Interrupts.h"

#include <csignal>

namespace vexlo::app {

namespace {

volatile std::sig_atomic_t gSignal = 0;

extern "C" void Record(int signal) {
    if (gSignal == 0) gSignal = signal;
}

void Handle(int signal) {
    struct sigaction action {};
    action.sa_handler = Record;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // a second signal takes the default action: the end
    sigaction(signal, &action, nullptr);
}

}  // namespace

void Interrupts::Install() {
    gSignal = 0;
    Handle(SIGINT);
    Handle(SIGTERM);
}

int Interrupts::Signal() {
    return gSignal;
}

std::string Interrupts::Name(int signal) {
    if (signal == SIGINT) return "SIGINT";
    if (signal == SIGTERM) return "SIGTERM";
    return "signal " + std::to_string(signal);
}

}  // namespace vexlo::app

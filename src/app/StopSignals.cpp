#include "app/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace app {
namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void noteStopSignal(int signal) {
    g_stopSignal = signal;
}

void setAction(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    (void)sigaction(signal, &action, nullptr);  // fails only for a signal number that is wrong
}

}  // namespace

void catchStopSignals() {
    for (const int signal : {SIGTERM, SIGINT}) {
        // A shell starts a background job with SIGINT ignored, so that Ctrl-C in the
        // terminal reaches only the job in front: that stays as it was.
        struct sigaction old {};
        if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) {
            continue;
        }
        // SA_RESETHAND: the first signal asks, a second one (a run stuck in a frame) ends it.
        setAction(signal, noteStopSignal, SA_RESETHAND);
    }
}

int stopSignal() {
    return g_stopSignal;
}

const char* stopSignalName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

int endByStopSignal(int signal) {
    setAction(signal, SIG_DFL, 0);
    (void)std::raise(signal);  // does not come back for SIGTERM or SIGINT
    return 128 + signal;
}

}  // namespace app

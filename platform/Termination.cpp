#include "platform/Termination.h"

#include <atomic>
#include <csignal>

namespace {

std::atomic<int> requested{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

void OnTerminationSignal(int) {
    requested.store(1);
}

} // namespace

void WatchTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // One request a signal: the handler goes after the first, so a second
    // signal has its own effect on a program that does not close.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool TerminationRequested() {
    return requested.load() != 0;
}

#include "platform/frontend/quit_signals.h"

#include <atomic>

namespace platform {
namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};
static_assert(std::atomic<int>::is_always_lock_free, "the handler needs a lock-free flag");

// The one process-wide value: a signal handler has no other way to reach the loops.
std::atomic<int> g_received{0};

void note_signal(int sig) {
    int none = 0;
    g_received.compare_exchange_strong(none, sig);
}

}  // namespace

QuitSignals::QuitSignals() {
    g_received = 0;
    struct sigaction sa {};
    sa.sa_handler = note_signal;
    sigemptyset(&sa.sa_mask);
    // A read or a write in progress goes on; a second signal of the kind ends the program at
    // once, for when the way out itself hangs.
    sa.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &sa, &old_[i]);
}

QuitSignals::~QuitSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &old_[i], nullptr);
    g_received = 0;
}

int QuitSignals::received() {
    return g_received.load();
}

}  // namespace platform

// SIGTERM, SIGINT and SIGHUP ask the program to stop: the handler only notes which came, and
// the frame loops (window and headless) leave at their next frame, so that the progress is
// saved by ordinary code on the way out, never inside the handler.
#pragma once

#include <signal.h>

#include <array>

namespace platform {

class QuitSignals {
  public:
    // Catches the three signals while the object lives; the old handlers come back after.
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The signal that came (the first one), or 0.
    static int received();

  private:
    std::array<struct sigaction, 3> old_{};  // SIGTERM, SIGINT, SIGHUP
};

}  // namespace platform

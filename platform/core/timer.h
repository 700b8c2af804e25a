// Timers: named child nodes that raise `timeout` after their wait. Pausable.
#pragma once

#include "platform/core/node.h"
#include "platform/core/signal.h"

namespace platform {

class Timer : public Node {
  public:
    explicit Timer(std::string name = "Timer", double wait = 1.0, bool one_shot = false,
                   bool autostart = false);

    // Starts (or restarts from the full wait) the timer; a positive `wait` replaces the wait.
    void start(double wait = -1);
    void stop();
    bool is_stopped() const { return !running_; }
    double time_left() const { return running_ ? time_left_ : 0.0; }

    double wait_time() const { return wait_; }
    // A running repeating timer restarts with the new period.
    void set_wait_time(double wait);
    bool one_shot() const { return one_shot_; }
    void set_one_shot(bool one_shot) { one_shot_ = one_shot; }
    void set_autostart(bool autostart) { autostart_ = autostart; }

    Signal<> timeout;

  protected:
    void entered_tree() override;
    void exiting_tree() override;
    void ready() override;  // autostart

  private:
    friend class Tree;
    void tick(double dt);

    double wait_;
    double time_left_ = 0;
    bool one_shot_;
    bool autostart_;
    bool running_ = false;
    int slot_ = -1;
};

}  // namespace platform

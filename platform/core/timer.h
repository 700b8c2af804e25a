// Timers: named child nodes that raise `timeout` after their wait. Pausable.
#pragma once

#include <cstdint>

#include "platform/core/node.h"
#include "platform/core/signal.h"

namespace platform {

class TimerQueue;

class Timer : public Node {
  public:
    explicit Timer(std::string name = "Timer", double wait = 1.0, bool one_shot = false,
                   bool autostart = false);

    // Starts (or restarts from the full wait) the timer; a positive `wait` replaces the wait.
    void start(double wait = -1);
    void stop();
    bool is_stopped() const { return !running_; }
    double time_left() const;

    double wait_time() const { return wait_; }
    // A running repeating timer restarts with the new period.
    void set_wait_time(double wait);
    bool one_shot() const { return one_shot_; }
    void set_one_shot(bool one_shot) { one_shot_ = one_shot; }
    void set_autostart(bool autostart) { autostart_ = autostart; }

    Signal<> timeout;

    // Ticks of `dt` on `left` until it is due (at most `limit`): how many, and what is left
    // then, exactly as the ticks one by one would leave it.
    struct Countdown {
        std::uint64_t ticks;
        double left;
        bool due;
    };
    static Countdown count_down(double left, double dt, std::uint64_t limit);

  protected:
    void entered_tree() override;
    void exiting_tree() override;
    void ready() override;  // autostart

  private:
    friend class TimerQueue;
    enum class State : std::uint8_t { Out, Idle, Ticked, Queued };
    void tick(double dt, bool steady);
    // Its queue entry came: it fires, or (a long wait) it only takes the ticks counted so far.
    void reach_entry();
    void fire(bool steady);
    void catch_up() const;
    TimerQueue* queue() const;

    double wait_;
    mutable double time_left_ = 0;
    bool one_shot_;
    bool autostart_;
    bool running_ = false;
    State state_ = State::Out;
    std::uint64_t seq_ = 0;  // join order in the tree
    // A queued timer: time_left_ holds after this many steady frames; due_ is the frame of
    // its entry, left_at_due_ what is left then and fires_ whether it fires there.
    mutable std::uint64_t synced_ = 0;
    std::uint64_t due_ = 0;
    double left_at_due_ = 0;
    bool fires_ = false;
};

}  // namespace platform

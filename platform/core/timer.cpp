#include "platform/core/timer.h"

#include "platform/core/tree.h"

namespace platform {

namespace {
// Sums of 1/60 s steps drift by a few ulps; a timer counts as due within this margin.
constexpr double kEpsilon = 1e-9;
}  // namespace

Timer::Timer(std::string name, double wait, bool one_shot, bool autostart)
    : Node(std::move(name)), wait_(wait), one_shot_(one_shot), autostart_(autostart) {}

void Timer::start(double wait) {
    if (wait > 0) wait_ = wait;
    time_left_ = wait_;
    running_ = true;
}

void Timer::stop() {
    running_ = false;
    time_left_ = 0;
}

void Timer::set_wait_time(double wait) {
    wait_ = wait;
    if (running_ && !one_shot_) start();
}

void Timer::entered_tree() {
    tree()->timers_.add(this, slot_);
}

void Timer::exiting_tree() {
    if (tree()) tree()->timers_.remove(slot_);
}

void Timer::ready() {
    if (autostart_) start(-1);
}

void Timer::tick(double dt) {
    if (!running_ || !can_process()) return;
    time_left_ -= dt;
    if (time_left_ > kEpsilon) return;
    if (one_shot_) {
        running_ = false;
        time_left_ = 0;
    } else {
        // Keep the rhythm; a long frame fires once and carries on from the next period.
        time_left_ += wait_;
        if (time_left_ <= kEpsilon) time_left_ = wait_;
    }
    timeout.emit();
}

}  // namespace platform

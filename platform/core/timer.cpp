/*
 * Counts a node's wait down and emits timeout when it runs out. A running timer in the tree is
 * either ticked frame by frame or queued with its ticks counted ahead; while it is queued,
 * time_left_ stays behind until catch_up or reach_entry brings it forward. Both routes end in
 * fire. Outside the tree there is no queue, so state_ decides when one may be used.
 */
#include "platform/core/timer.h"

#include "platform/core/timer_queue.h"
#include "platform/core/tree.h"

namespace platform {

namespace {
// Sums of 1/60 s steps drift by a few ulps; a timer counts as due within this margin.
constexpr double kEpsilon = 1e-9;
}  // namespace

Timer::Timer(std::string name, double wait, bool one_shot, bool autostart)
    : Node(std::move(name)), wait_(wait), one_shot_(one_shot), autostart_(autostart) {}

Timer::Countdown Timer::count_down(double left, double dt, std::uint64_t limit) {
    for (std::uint64_t i = 1; i <= limit; ++i) {
        left -= dt;
        if (!(left > kEpsilon)) return {i, left, true};
    }
    return {limit, left, false};
}

TimerQueue* Timer::queue() const {
    return tree() ? &tree()->timers_ : nullptr;
}

void Timer::start(double wait) {
    if (wait > 0) wait_ = wait;
    time_left_ = wait_;
    running_ = true;
    // Out of the tree only the fields are set, and joining picks the running timer up; a ticked
    // one is in the list already.
    if (state_ == State::Idle || state_ == State::Queued) queue()->tick_from_now(*this);
}

void Timer::stop() {
    running_ = false;
    time_left_ = 0;
    // A queue entry fires without looking at running_, so it must go now; a ticked timer is
    // dropped by its next tick.
    if (state_ == State::Queued) queue()->drop(*this);
}

double Timer::time_left() const {
    if (!running_) return 0.0;
    catch_up();
    return time_left_;
}

void Timer::set_wait_time(double wait) {
    wait_ = wait;
    if (running_ && !one_shot_) start();
}

void Timer::entered_tree() {
    state_ = State::Idle;
    queue()->join(*this);
}

void Timer::exiting_tree() {
    if (!tree()) return;
    queue()->leave(*this);
    state_ = State::Out;
}

void Timer::ready() {
    if (autostart_) start(-1);
}

void Timer::catch_up() const {
    if (state_ != State::Queued) return;
    const std::uint64_t due = queue()->ticks_due(*this);
    // The same subtractions the frames would have made, one by one.
    for (; synced_ < due; ++synced_) time_left_ -= Tree::kPhysicsStep;
}

void Timer::tick(double dt, bool steady) {
    if (!running_) {
        queue()->drop(*this);
        return;
    }
    if (!can_process()) return;
    time_left_ -= dt;
    if (time_left_ > kEpsilon) {
        if (steady) queue()->enqueue(*this);
        return;
    }
    fire(steady);
}

void Timer::reach_entry() {
    time_left_ = left_at_due_;
    synced_ = due_;
    if (fires_)
        fire(true);
    else
        queue()->enqueue(*this);
}

void Timer::fire(bool steady) {
    if (one_shot_) {
        running_ = false;
        time_left_ = 0;
        queue()->drop(*this);
    } else {
        // Keep the rhythm; a long frame fires once and carries on from the next period.
        time_left_ += wait_;
        // With a wait of 0.1 and -0.25 left, adding the wait gives -0.15, so a full 0.1 starts
        // afresh.
        if (time_left_ <= kEpsilon) time_left_ = wait_;
        if (steady) queue()->enqueue(*this);
    }
    // Emitted last, so a handler that starts or stops this timer is not overwritten by the steps
    // above.
    timeout.emit();
}

}  // namespace platform

/*
 * Advances the running timers once per frame, in join order. A steady frame walks two sources side
 * by side, the ticked list and the queue entries due in that frame, taking the lower seq_ each
 * time; an uneven or paused frame first moves the queued timers back to the ticked list. Handlers
 * run inside the walk and may start, stop or remove timers, so cursor_ records how far it has
 * come.
 */
#include "platform/core/timer_queue.h"

#include <algorithm>

#include "platform/core/timer.h"
#include "platform/core/tree.h"

namespace platform {

namespace {
// How far ahead a timer's ticks are counted at once; a longer wait is queued in pieces.
constexpr std::uint64_t kLookAhead = 4096;
}  // namespace

std::vector<Timer*>::iterator TimerQueue::first_after(std::vector<Timer*>& v, std::uint64_t seq) {
    return std::upper_bound(v.begin(), v.end(), seq,
                            [](std::uint64_t s, const Timer* t) { return s < t->seq_; });
}

void TimerQueue::join(Timer& t) {
    t.seq_ = next_seq_++;
    if (t.running_) tick_from_now(t);
}

void TimerQueue::leave(Timer& t) {
    // Catching up works only while the timer is still Queued, so it goes before drop, which makes
    // it Idle.
    t.catch_up();
    drop(t);
}

void TimerQueue::tick_from_now(Timer& t) {
    if (t.state_ == Timer::State::Ticked) return;
    drop(t);
    ticked_.insert(first_after(ticked_, t.seq_), &t);
    t.state_ = Timer::State::Ticked;
}

void TimerQueue::drop(Timer& t) {
    if (t.state_ == Timer::State::Ticked) {
        // Searching after seq_ - 1 lands on the timer itself; numbers start at 1, so this cannot
        // wrap.
        auto it = first_after(ticked_, t.seq_ - 1);
        if (it != ticked_.end() && *it == &t) ticked_.erase(it);
    } else if (t.state_ == Timer::State::Queued) {
        queue_.erase(Entry{t.due_, t.seq_, &t});
    }
    t.state_ = Timer::State::Idle;
}

void TimerQueue::enqueue(Timer& t) {
    // Must come first: the old entry is found by due_, which is overwritten below.
    drop(t);
    t.synced_ = ticks_due(t);
    // One second left at 1/60 s steps gives 60 ticks, so after steady frame 100 the entry is for
    // frame 160. A wait beyond 4096 ticks, about 68 s, is not due yet and is queued again from
    // there.
    const Timer::Countdown c = Timer::count_down(t.time_left_, Tree::kPhysicsStep, kLookAhead);
    t.due_ = t.synced_ + c.ticks;
    t.left_at_due_ = c.left;
    t.fires_ = c.due;
    queue_.emplace(t.due_, t.seq_, &t);
    t.state_ = Timer::State::Queued;
}

std::uint64_t TimerQueue::ticks_due(const Timer& t) const {
    // In a steady walk, the timers up to the one being looked at have had this frame's tick.
    return steady_frames_ + (walking_steady_ && t.seq_ <= cursor_ ? 1 : 0);
}

void TimerQueue::untick_all() {
    if (queue_.empty()) return;
    std::vector<Timer*> woken;
    woken.reserve(queue_.size());
    for (const Entry& e : queue_) {
        Timer* t = std::get<2>(e);
        t->catch_up();
        t->state_ = Timer::State::Ticked;
        woken.push_back(t);
    }
    queue_.clear();
    auto by_seq = [](const Timer* a, const Timer* b) { return a->seq_ < b->seq_; };
    std::sort(woken.begin(), woken.end(), by_seq);
    std::vector<Timer*> merged;
    merged.reserve(ticked_.size() + woken.size());
    std::merge(ticked_.begin(), ticked_.end(), woken.begin(), woken.end(),
               std::back_inserter(merged), by_seq);
    ticked_.swap(merged);
}

void TimerQueue::advance(double dt, bool paused) {
    // The queue counted in exact kPhysicsStep subtractions, so even a slightly different dt has to
    // be ticked.
    const bool steady = !paused && dt == Tree::kPhysicsStep;
    if (!steady) untick_all();
    // Timers that join during the walk wait for the next frame, as they always did.
    const std::uint64_t end = next_seq_;
    const std::uint64_t frame = steady_frames_ + 1;
    walking_steady_ = steady;
    std::size_t i = 0;
    for (;;) {
        Timer* ticked = i < ticked_.size() && ticked_[i]->seq_ < end ? ticked_[i] : nullptr;
        Timer* due = steady && !queue_.empty() && std::get<0>(*queue_.begin()) == frame
                         ? std::get<2>(*queue_.begin())
                         : nullptr;
        if (!ticked && !due) break;
        if (ticked && (!due || ticked->seq_ < due->seq_)) {
            cursor_ = ticked->seq_;
            ticked->tick(dt, steady);
            if (i < ticked_.size() && ticked_[i] == ticked) {
                ++i;
                continue;
            }
        } else {
            cursor_ = due->seq_;
            queue_.erase(queue_.begin());
            due->state_ = Timer::State::Idle;
            due->reach_entry();
        }
        // The list may have shifted under i, so the place is found again from the cursor. A timer
        // restarted by a handler is still ticked in this frame if its turn was yet to come,
        // otherwise in the next.
        i = static_cast<std::size_t>(first_after(ticked_, cursor_) - ticked_.begin());
    }
    walking_steady_ = false;
    cursor_ = 0;
    if (steady) ++steady_frames_;
}

}  // namespace platform

/*
 * Splits clip players between a walked list, stepped every frame, and a lazy list, which costs
 * nothing per frame. A playing clip enters the walk through `wake`; its own `advance` may call
 * back to turn it lazy or drop it. `steady_frames_` is the shared count from which lazy clips work
 * out their missed steps.
 */
#include "platform/core/clip_schedule.h"

#include <algorithm>

#include "platform/core/clip_player.h"
#include "platform/core/tree.h"

namespace platform {

void ClipSchedule::join(ClipPlayer& c) {
    c.seq_ = next_seq_++;
    if (c.playing_) wake(c);
}

void ClipSchedule::leave(ClipPlayer& c) {
    if (c.state_ == ClipPlayer::State::Walked) drop_walked(c);
    if (c.state_ == ClipPlayer::State::Lazy) drop_lazy(c);
}

void ClipSchedule::wake(ClipPlayer& c) {
    if (c.state_ == ClipPlayer::State::Walked) return;
    if (c.state_ == ClipPlayer::State::Lazy) drop_lazy(c);
    walked_.insert(first_after(walked_, c.seq_), &c);
    c.state_ = ClipPlayer::State::Walked;
}

void ClipSchedule::drop_walked(ClipPlayer& c) {
    // Searching after `seq_ - 1` lands on the clip itself if it is listed; numbers start at 1, so
    // this doesn't wrap.
    auto it = first_after(walked_, c.seq_ - 1);
    if (it != walked_.end() && *it == &c) walked_.erase(it);
    c.state_ = ClipPlayer::State::Idle;
}

void ClipSchedule::make_lazy(ClipPlayer& c) {
    drop_walked(c);
    c.state_ = ClipPlayer::State::Lazy;
    c.lazy_index_ = lazy_.size();
    lazy_.push_back(&c);
    // Called from the clip's own step, this already counts the current frame: with 10 steady
    // frames done, `synced_` becomes 11, so the step isn't replayed.
    c.synced_ = steps_due(c);
}

void ClipSchedule::drop_lazy(ClipPlayer& c) {
    ClipPlayer* last = lazy_.back();
    // The last entry fills the gap, so removal needs no search; order doesn't matter in this list.
    lazy_[c.lazy_index_] = last;
    last->lazy_index_ = c.lazy_index_;
    lazy_.pop_back();
    c.state_ = ClipPlayer::State::Idle;
}

std::uint64_t ClipSchedule::steps_due(const ClipPlayer& c) const {
    // In a steady walk, the clips up to the one being stepped have had this frame's step.
    return steady_frames_ + (walking_steady_ && c.seq_ <= cursor_ ? 1 : 0);
}

void ClipSchedule::wake_all() {
    if (lazy_.empty()) return;
    std::vector<ClipPlayer*> woken;
    woken.swap(lazy_);
    for (ClipPlayer* c : woken) {
        // Catching up must come before the state change, since it replays nothing for a walked
        // clip.
        c->catch_up();
        c->state_ = ClipPlayer::State::Walked;
    }
    std::sort(woken.begin(), woken.end(),
              [](const ClipPlayer* a, const ClipPlayer* b) { return a->seq_ < b->seq_; });
    std::vector<ClipPlayer*> merged;
    merged.reserve(walked_.size() + woken.size());
    std::merge(walked_.begin(), walked_.end(), woken.begin(), woken.end(),
               std::back_inserter(merged),
               [](const ClipPlayer* a, const ClipPlayer* b) { return a->seq_ < b->seq_; });
    walked_.swap(merged);
}

void ClipSchedule::advance(double dt, bool paused) {
    const bool steady = !paused && dt == Tree::kPhysicsStep;
    if (!steady) wake_all();
    // Clips that join during the walk wait for the next frame, as they always did.
    const std::uint64_t end = next_seq_;
    walking_steady_ = steady;
    std::size_t i = 0;
    while (i < walked_.size() && walked_[i]->seq_ < end) {
        ClipPlayer* c = walked_[i];
        cursor_ = c->seq_;
        c->advance(dt, steady);
        // A step can remove its clip or a handler can alter the list, so the place is found again
        // by join number. With 2, 5, 7 walked and 5 turning lazy, the walk goes on at 7.
        if (i < walked_.size() && walked_[i] == c)
            ++i;
        else
            i = static_cast<std::size_t>(first_after(walked_, cursor_) - walked_.begin());
    }
    walking_steady_ = false;
    cursor_ = 0;
    if (steady) ++steady_frames_;
}

std::vector<ClipPlayer*>::iterator ClipSchedule::first_after(std::vector<ClipPlayer*>& v,
                                                             std::uint64_t seq) {
    return std::upper_bound(v.begin(), v.end(), seq,
                            [](std::uint64_t s, const ClipPlayer* c) { return s < c->seq_; });
}

}  // namespace platform

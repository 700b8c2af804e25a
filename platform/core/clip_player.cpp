#include "platform/core/clip_player.h"

#include <cmath>

#include "platform/core/clip_schedule.h"
#include "platform/core/context.h"
#include "platform/core/tree.h"

namespace platform {

namespace {
// Sums of 1/60 s steps drift by a few ulps; a clip counts as ended within this margin.
constexpr double kEpsilon = 1e-9;

// One frame on a looping clip.
double loop_step(double p, double length, double dt) {
    p += dt;
    if (p + kEpsilon < length) return p;
    return length > 0 ? std::fmod(p, length) : 0;
}
}  // namespace

double ClipPlayer::loop_steps(double p, double length, double dt, std::uint64_t steps) {
    // The step is a function of the position alone: once a position after a wrap comes back,
    // the positions repeat. Brent's way: compare with the wrap at each power of two.
    if (steps > 0 && length <= 0) return 0;
    double mark = -1;
    std::uint64_t mark_at = 0, wraps = 0, next_mark = 1;
    bool seeking = true;
    for (std::uint64_t i = 0; i < steps;) {
        const double before = p;
        p = loop_step(p, length, dt);
        ++i;
        if (!seeking || p >= before) continue;  // no wrap
        if (p == mark) {
            const std::uint64_t period = i - mark_at;
            i += (steps - i) / period * period;
            seeking = false;
            continue;
        }
        if (++wraps == next_mark) mark = p, mark_at = i, next_mark *= 2;
    }
    return p;
}

ClipSchedule* ClipPlayer::schedule() const {
    return tree() ? &tree()->clips_ : nullptr;
}

void ClipPlayer::add_clip(const std::string& name, double length, bool repeat) {
    // A lazy clip's missed steps are taken with the length it had.
    catch_up();
    if (state_ == State::Lazy) schedule()->wake(*this);
    if (state_ == State::Left) state_ = State::Out;
    clips_[name] = Clip{length > 0 ? length : 0.0, repeat};
}

const Clip* ClipPlayer::clip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

void ClipPlayer::play(const std::string& name) {
    if (playing_ && current_ == name) return;
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        if (in_tree())
            context().log().error("Clip player " + this->name() + " has no clip '" + name + "'");
        return;
    }
    current_ = name;
    current_clip_ = &it->second;
    position_ = 0;
    playing_ = true;
    if (state_ == State::Lazy) {
        synced_ = schedule()->steps_due(*this);
        if (!current_clip_->repeat) schedule()->wake(*this);
    } else if (state_ == State::Idle) {
        schedule()->wake(*this);
    } else if (state_ == State::Left) {
        state_ = State::Out;
    }
}

void ClipPlayer::stop() {
    playing_ = false;
    position_ = 0;
    if (state_ == State::Lazy) {
        schedule()->drop_lazy(*this);
        state_ = State::Idle;
    } else if (state_ == State::Left) {
        state_ = State::Out;
    }
}

void ClipPlayer::catch_up() const {
    std::uint64_t due = 0;
    if (state_ == State::Lazy)
        due = schedule()->steps_due(*this);
    else if (state_ == State::Left)
        due = left_due_;
    else
        return;
    if (due <= synced_) return;
    position_ = loop_steps(position_, current_clip_->length, Tree::kPhysicsStep, due - synced_);
    synced_ = due;
}

double ClipPlayer::position() const {
    catch_up();
    return position_;
}

double ClipPlayer::progress() const {
    catch_up();
    const Clip* c = current_clip_;
    return c && c->length > 0 ? std::min(1.0, position_ / c->length) : 0.0;
}

void ClipPlayer::entered_tree() {
    catch_up();  // back in a tree after leaving one lazy
    state_ = State::Idle;
    schedule()->join(*this);
}

void ClipPlayer::exiting_tree() {
    if (!tree()) return;
    if (state_ == State::Lazy) {
        left_due_ = schedule()->steps_due(*this);
        schedule()->leave(*this);
        state_ = State::Left;
        return;
    }
    schedule()->leave(*this);
    state_ = State::Out;
}

void ClipPlayer::advance(double dt, bool steady) {
    if (!playing_) {
        schedule()->drop_walked(*this);
        return;
    }
    if (!can_process()) return;
    const Clip& c = *current_clip_;
    if (c.repeat) {
        position_ = loop_step(position_, c.length, dt);
        // Nothing more can happen to it until it changes: leave it until someone looks.
        if (steady) schedule()->make_lazy(*this);
        return;
    }
    position_ += dt;
    if (position_ + kEpsilon < c.length) return;
    position_ = c.length;
    playing_ = false;
    schedule()->drop_walked(*this);
    const std::string ended = current_;  // a handler may play another clip
    finished.emit(ended);
}

}  // namespace platform

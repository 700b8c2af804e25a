/*
 * Moves a pretend advert through its states: load() and show() start a countdown, and the caller's
 * advance() runs it down and raises the events.
 */
#include "platform/core/simulated_ads.h"

namespace platform {

void SimulatedAds::load() {
    if (state_ != State::Idle) return;
    state_ = State::Loading;
    left_ = kLoadSeconds;
}

void SimulatedAds::show() {
    if (state_ != State::Loaded) return;
    state_ = State::Showing;
    left_ = kShowSeconds;
    opened.emit();
}

void SimulatedAds::dismiss() {
    if (state_ != State::Showing) return;
    state_ = State::Idle;
    closed.emit();
}

void SimulatedAds::advance(double seconds) {
    if (state_ != State::Loading && state_ != State::Showing) return;
    left_ -= seconds;
    // Absorbs rounding: ten steps of 0.1 from 1.0 leave about 1.4e-16, not 0. Time beyond the end
    // is dropped.
    if (left_ > 1e-9) return;
    left_ = 0;
    if (state_ == State::Loading) {
        if (fail_code_) {
            state_ = State::Idle;
            load_failed.emit(*fail_code_);
        } else {
            state_ = State::Loaded;
        }
        return;
    }
    // The state is settled before the events, so that a handler may load the next advert.
    state_ = State::Idle;
    reward_earned.emit("bones", 1);
    closed.emit();
}

}  // namespace platform

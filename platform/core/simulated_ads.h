// A stand-in rewarded-video service for desktop runs that pretend to be Android: a load
// completes after a short delay (or fails with a chosen error code); a shown advert runs for
// a few seconds of game time, then reports the reward and closes.
#pragma once

#include <optional>
#include <string>

#include "platform/core/ads.h"

namespace platform {

class SimulatedAds : public AdService {
  public:
    static constexpr double kLoadSeconds = 1.0;
    static constexpr double kShowSeconds = 5.0;

    // With `fail_code`, every load fails with that code.
    explicit SimulatedAds(std::optional<int> fail_code = std::nullopt) : fail_code_(fail_code) {}

    void set_test_mode(bool test) override { test_mode_ = test; }
    void set_unit_id(const std::string& unit) override { unit_id_ = unit; }
    // Starts a load; one already under way, or an advert already loaded or showing, is kept.
    void load() override;
    bool is_loaded() const override { return state_ == State::Loaded; }
    // Shows the loaded advert (raising `opened`); without one it does nothing.
    void show() override;
    void advance(double seconds) override;
    // The viewer closes the advert before its end: closed, and no reward.
    void dismiss();

    // What the front end needs to draw the advert over the game.
    bool loading() const { return state_ == State::Loading; }
    bool showing() const { return state_ == State::Showing; }
    double seconds_left() const {
        return state_ == State::Showing || state_ == State::Loading ? left_ : 0;
    }
    bool test_mode() const { return test_mode_; }
    const std::string& unit_id() const { return unit_id_; }

  private:
    enum class State { Idle, Loading, Loaded, Showing };
    std::optional<int> fail_code_;
    State state_ = State::Idle;
    double left_ = 0;
    bool test_mode_ = false;
    std::string unit_id_;
};

}  // namespace platform

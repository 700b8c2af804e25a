// A simple player for demos and soak runs (`--autoplay`): a service node that plays through
// the same inputs a player has, touches at screen points and presses of shown elements. In a
// world it walks toward the nearest pickup or creature and fires the skull power when charged,
// then goes home through the back-home zone or the house gate; at home it buys the best weapon
// it can afford, wears its best skull and weapon and opens the map, where it enters the next
// world it can. Every choice comes from the runtime's generators, so a seeded headless run
// plays the same game each time.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/core/vec2.h"

namespace bonewild {

class World;

// What a run of autoplay went through, for the balance report (game seconds).
struct AutoplayStats {
    std::vector<std::pair<std::int64_t, double>> level_at;  // (level, when reached)
    std::int64_t bones_earned = 0;
    std::int64_t bones_spent = 0;
    std::map<std::string, std::int64_t> kills;  // by world
    std::int64_t deaths = 0;
    std::vector<std::pair<std::string, double>> king_time;  // (skull won, seconds in its world)
};

class Autoplay : public platform::Node {
  public:
    // How often it acts: a player taps a few times a second.
    static constexpr double kThinkPeriod = 0.25;
    // Time in one world before heading home, whatever happens.
    static constexpr double kWorldVisit = 240.0;

    Autoplay();

    // What it has done, one line per action ("12.25 press Home/Shop"): the same seed gives the
    // same lines.
    const std::vector<std::string>& actions() const { return actions_; }
    std::int64_t kills_seen() const { return kills_seen_; }
    // Screens of worlds (not the home world) it has entered.
    std::int64_t worlds_entered() const { return worlds_entered_; }
    const AutoplayStats& stats() const { return stats_; }

  protected:
    void ready() override;
    void update(double dt) override;

  private:
    void think();
    void on_world(World& world);
    void on_home();
    void on_map();
    // Presses the element at `path` under the current screen when it is shown and reachable.
    bool press(const std::string& path);
    // Touches the world screen toward a world point (kept clear of the HUD's edges).
    void walk_toward(World& world, platform::Vec2 target);
    void note(const std::string& what);
    void watch_record();

    platform::Rng rng_;
    double time_ = 0.0;
    double next_think_ = 0.0;
    std::string screen_;  // the screen of the last think
    double screen_since_ = 0.0;
    std::int64_t kills_seen_ = 0;
    std::int64_t last_cnt_kill_ = 0;
    std::int64_t worlds_entered_ = 0;
    platform::Vec2 wander_{};
    bool has_wander_ = false;
    bool heading_home_ = false;
    platform::Vec2 last_at_{};
    int stuck_ = 0;
    platform::Vec2 detour_{};
    double detour_until_ = 0.0;
    std::vector<std::string> actions_;
    AutoplayStats stats_;
    std::int64_t seen_lv_ = -1, seen_bones_ = 0;
    std::size_t seen_skulls_ = 0;
};

}  // namespace bonewild

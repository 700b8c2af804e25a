// The game playing itself for demos, soak runs and the balance report (`--autoplay`): a service
// node that plays as a good player would, through the same inputs a player has (touches at
// screen points, presses of shown elements, the walk-around-obstacles setting). In a world it
// fights: the king once it comes, else the nearest creature or pickup (hearts first when hurt),
// firing the skull power when charged and walking around the scenery. It stays until the
// world's king is beaten, and goes home to heal when its hit points run low, to wear a skull
// just won or to buy a better weapon. At home it buys the best weapon it can afford, wears its
// best weapon and skull and opens the map, where it enters the first world whose king it has
// not beaten (earning the toll in a beaten world first when short of it). Every choice comes
// from the record and the runtime's generators, so a seeded headless run plays the same game
// each time.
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
struct WorldRow;

// What a run of autoplay went through, for the balance report (game seconds).
struct AutoplayStats {
    std::vector<std::pair<std::int64_t, double>> level_at;  // (level, when first reached)
    std::int64_t bones_earned = 0;
    std::int64_t bones_spent = 0;                 // at home and on the map: weapons and tolls
    std::int64_t bones_lost = 0;                  // in the worlds: the half a death takes
    std::map<std::string, std::int64_t> kills;    // by world
    std::map<std::string, double> world_seconds;  // time on each world's screen
    std::int64_t deaths = 0;
    // Each king beaten: its type, the skull it left on its first defeat (or empty), when, and
    // the seconds of its world's visit until then.
    struct King {
        std::string king;
        std::string skull;
        double at = 0;
        double in_visit = 0;
    };
    std::vector<King> kings;
    // The start of each minute of play: the weapon worn (its catalogue index, -1 for bare
    // hands), the level, and the bones and deaths so far.
    struct Minute {
        int weapon = -1;
        std::int64_t lv = 1, earned = 0, spent = 0, lost = 0, deaths = 0;
    };
    std::vector<Minute> minutes;
};

class Autoplay : public platform::Node {
  public:
    // How often it acts: a player taps a few times a second.
    static constexpr double kThinkPeriod = 0.25;
    // It goes home to heal below this share of its hit points.
    static constexpr double kRetreatShare = 0.3;
    // ... and below this share with a king in the world.
    static constexpr double kRetreatFromKingShare = 0.12;
    // ... unless the king is below this share of its own.
    static constexpr double kKingNearlyBeaten = 0.3;
    // Below this share a heart in sight comes before the creatures.
    static constexpr double kHeartShare = 0.7;
    // A visit that long goes home whatever happens (a world it cannot make progress in).
    static constexpr double kLongestVisit = 1200.0;
    // The skull power is fired with a foe this near (px), or a king anywhere in the world.
    static constexpr double kPowerReach = 160.0;
    // A thing it has come no nearer to by kProgress px in kGiveUpAfter s is ignored for
    // kGiveUpFor s; a creature within kFighting px is being fought.
    static constexpr double kProgress = 8.0;
    static constexpr double kGiveUpAfter = 3.0;
    static constexpr double kGiveUpFor = 30.0;
    static constexpr double kFighting = 20.0;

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
    // Why the visit should end now, or empty.
    std::string reason_to_leave(World& world, const WorldRow* row,
                                const platform::Node* king) const;
    // Presses the element at `path` under the current screen when it is shown and reachable.
    bool press(const std::string& path);
    // Presses the first button that closes an open popup of the current screen.
    bool close_popups(const std::vector<std::pair<const char*, const char*>>& popups);
    // Touches the world screen toward a world point (kept clear of the HUD's edges).
    void walk_toward(World& world, platform::Vec2 target);
    // Keeps track of the thing walked to, and gives it up when it comes no nearer.
    void follow(const std::string& aim, double dist, bool pickup);
    void note(const std::string& what);
    void watch_record();

    platform::Rng rng_;
    double time_ = 0.0;
    double next_think_ = 0.0;
    double last_think_ = 0.0;
    std::string screen_;  // the screen of the last think
    double screen_since_ = 0.0;
    std::int64_t kills_seen_ = 0;
    std::int64_t last_cnt_kill_ = 0;
    std::int64_t worlds_entered_ = 0;
    std::size_t skulls_at_visit_ = 0;
    std::string king_seen_;  // the king standing in this visit's world, while it lives
    platform::Vec2 wander_{};
    bool has_wander_ = false;
    bool heading_home_ = false;
    platform::Vec2 last_at_{};
    int stuck_ = 0;
    platform::Vec2 detour_{};
    double detour_until_ = 0.0;
    std::string aim_;
    double aim_since_ = 0.0, aim_nearest_ = 0.0;
    std::map<std::string, double> given_up_;  // name, until when
    std::vector<std::string> actions_;
    AutoplayStats stats_;
    std::int64_t seen_lv_ = -1, seen_bones_ = 0;
};

}  // namespace bonewild

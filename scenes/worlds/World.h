// A world: one playable level built from its layout (scenes/worlds/World_<Name>.json). At its
// start it may show an advert, places the king that stands there from the beginning and hooks
// up the back-home zone; every 4 seconds it may create one creature and one pickup at a random
// place; it counts the kills of the hero's side and summons its king at the kill target.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/ui/bind.h"

namespace platform {
class Timer;
}

namespace bonewild {

class HUD;
class Things;
struct WorldRow;
struct WorldSpawns;

class World : public platform::Node {
  public:
    static constexpr double kSpawnPeriod = 4.0;

    explicit World(std::string name);

    // Finds the children every world has; a layout without them is a start-up problem.
    void bind(platform::UiBinder& ui);

    // Kills of the hero's side in this visit; never saved.
    std::int64_t cnt_kill = 0;
    // One kill of the hero's side: counted, shown, and the king summoned at the kill target.
    void _on_Player_kill();

    // The playable rectangle, from MinPos to MaxPos.
    platform::Vec2 min_pos() const;
    platform::Vec2 max_pos() const;
    // A point drawn uniformly inside the playable rectangle (x first, then y).
    platform::Vec2 random_position();
    // The king this world summons at its kill target, or empty.
    std::string_view summoned_king() const;
    // The world's kill target (shown against the kills), or none.
    std::optional<std::int64_t> kill_target() const;

    Things& things() { return *things_; }
    HUD* hud() { return hud_; }
    platform::Rng& rng() { return rng_; }

    void _on_SpawnMobTimer_timeout();
    void _on_Zone_back_home();

  protected:
    void ready() override;

  private:
    void spawn_creature();
    void spawn_pickup();

    const WorldRow* row_ = nullptr;
    const WorldSpawns* spawns_ = nullptr;
    // Our own layout's elements: they live as long as the world does.
    Things* things_ = nullptr;
    platform::Node* min_ = nullptr;
    platform::Node* max_ = nullptr;
    platform::Timer* spawn_timer_ = nullptr;
    HUD* hud_ = nullptr;
    platform::Rng rng_;
};

}  // namespace bonewild

// Every ordinary creature, hostile or friend. Hostile creatures wander inside the world's
// bounds, some hunt the hero, and all strike the hero and friends in their reach; friends
// (names holding "Mob_Friend") roam near the hero, hunt and strike hostile creatures and kings,
// credit their kills to the hero and die after a fixed lifetime. What differs between types is
// read from the tables of scenes/mobs/mob_rules.h by the creature's name, once when it enters
// the world and again when a smile makes it a friend.
//
// A creature's last blow gives nothing by itself: whoever dealt it gives the experience and
// counts the kill. A dead hostile creature leaves its drop (zombies and friends leave none).
#pragma once

#include <cstdint>

#include "scenes/kit/thing_factory.h"
#include "scenes/mobs/actor.h"
#include "scenes/mobs/mob_rules.h"

namespace platform {
class Area;
}

namespace bonewild {

class Mob : public Actor {
  public:
    // A friend roams within this many pixels of the hero (beyond the bounds, when it cannot
    // see the hero).
    static constexpr double kFriendRoam = 150;
    // Experience for a friend's hit that does not kill.
    static constexpr std::int64_t kFriendHitXp = 2;

    explicit Mob(const Blueprint& bp);

    const MobRules& rules() const { return rules_; }
    bool is_friend() const { return rules_.is_friend; }
    // The mark over a friend's head (our own child), or null.
    platform::Node* friend_mark() const { return friend_mark_; }

    // What a smile does to a hostile creature: it becomes a friend of the hero. It takes the
    // friend name of its type ("Mob_Tiger" → "Mob_Friend_Tiger", any type without a form of
    // its own → "Mob_Friend"), made unique by create_unique_name; its mark shows, its bar turns
    // green, both lists are emptied, and from now on it sees, strikes and lives by the friend
    // rules (a converted creature at age 230 dies at the next tick, past the friend's 200 s).
    // It keeps its combat record (attack, speed, attack period, current hit points), max_hp,
    // age, clip and running timers; dying, it still dies, but leaves no drop. A friend stays
    // as it is. Returns whether it was converted.
    bool _become_friend();
    // The same with the new name given (the smile names it from the same table).
    void _become_friend(const std::string& friend_name) override;

    void _set_random_target_pos() override;
    // A strike in melee of the first entry of the reach.
    void _attack();
    // A shot at the first entry of the reach, when nothing blocks the way.
    void _attack_with_missile();
    // The drop of a dead hostile creature.
    void _drop_item();

  protected:
    void ready() override;
    bool sees(const platform::Node& body) const override;
    bool reaches(const platform::Node& body) const override;
    void attack() override;
    bool plays_damage() const override { return rules_.plays_damage; }
    Next after_attack() const override { return rules_.after_attack; }
    Next after_damage() const override { return rules_.after_damage; }
    Next run_time_ends() const override { return rules_.run_time_ends; }
    std::optional<std::int64_t> lifetime() const override { return rules_.lifetime; }
    void dead() override;

  private:
    // A friend strikes hostile creatures and kings; a hostile creature the hero and friends.
    bool is_foe(const platform::Node& body) const;
    // Its layer, its sight's and reach's masks (scenes/kit/collision_layers.h), its mark and its
    // bar's colour follow its side; its sight looks only when it hunts.
    void take_sides();

    MobRules rules_;
    // Our own children: they live as long as we do.
    platform::Node* friend_mark_ = nullptr;
    platform::Area* sight_ = nullptr;
    platform::Area* reach_ = nullptr;
};

// The factory's maker of the family "Mob": a Mob with its blueprint's parts, its bar and its
// friend mark.
ThingFactory::Maker mob_maker(const ThingFactory& factory);

}  // namespace bonewild

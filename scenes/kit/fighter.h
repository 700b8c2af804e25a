// What every fighter offers to the others (the hero, creatures, friends, kings): its combat
// record and the calls an attacker makes. An attacker lowers the victim's hit points itself,
// refreshes its bar, then calls _death() at 0 or below, else _damage().
#pragma once

#include <cstdint>
#include <string>

#include "globals/combat_params.h"

namespace platform {
class Node;
}

namespace bonewild {

class Fighter {
  public:
    virtual ~Fighter() = default;

    CombatParams params;
    std::int64_t max_hp = 0;
    bool isDeath = false;

    // The hit points a player sees on this fighter (the hero's live in the progress record).
    virtual std::int64_t shown_hp() const { return params.hp; }
    virtual std::int64_t shown_max_hp() const { return max_hp; }

    virtual void _set_hp_bar() {}
    virtual void _damage() {}
    virtual void _death() {}
    virtual void _remove_from_target_list(platform::Node* /*target*/) {}
    virtual void _remove_from_prey_list(platform::Node* /*target*/) {}
    // A smile missile's conversion of a hostile creature: it takes `friend_name` (its friend
    // type made unique, "Mob_Friend_Tiger_957_1000"), shows its friend mark, empties its target
    // and prey lists and from now on fights on the hero's side; its combat record, age, clip
    // and timers stay. The missile asks only hostile creatures; the others do nothing.
    virtual void _become_friend(const std::string& /*friend_name*/) {}
};

}  // namespace bonewild

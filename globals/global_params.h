// GlobalParams: the creature stat tables. Every fighter fills its combat record and its
// hit-point cap from its instance name when it enters a world. The hit points themselves are
// written once, in globals/creature_hit_points.h; the HP_ constants are read from there.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "globals/combat_params.h"
#include "globals/creature_hit_points.h"

namespace bonewild {

class GlobalParams {
  public:
    static constexpr std::int64_t HP_MOB_FRIEND_RABBIT = hit_point_entry("Mob_Friend_Rabbit");
    static constexpr std::int64_t HP_MOB_FRIEND_DEVIL = hit_point_entry("Mob_Friend_Devil");
    static constexpr std::int64_t HP_MOB_FRIEND_SKELETON = hit_point_entry("Mob_Friend_Skeleton");
    static constexpr std::int64_t HP_MOB_CHICK = hit_point_entry("Mob_Chick");
    static constexpr std::int64_t HP_MOB_PIG = hit_point_entry("Mob_Pig");
    static constexpr std::int64_t HP_MOB_MONKEY = hit_point_entry("Mob_Monkey");
    static constexpr std::int64_t HP_MOB_BOAR = hit_point_entry("Mob_Boar");
    static constexpr std::int64_t HP_MOB_LIZARD = hit_point_entry("Mob_Lizard");
    static constexpr std::int64_t HP_MOB_DEER = hit_point_entry("Mob_Deer");
    static constexpr std::int64_t HP_MOB_KANGAROO = hit_point_entry("Mob_Kangaroo");
    static constexpr std::int64_t HP_MOB_HUMAN_DRUNKARD = hit_point_entry("Mob_Human_Drunkard");
    static constexpr std::int64_t HP_MOB_HUMAN_GANG = hit_point_entry("Mob_Human_Gang");
    static constexpr std::int64_t HP_MOB_HUMAN_HITGIRL = hit_point_entry("Mob_Human_Hitgirl");
    static constexpr std::int64_t HP_MOB_HUMAN_ARMOR = hit_point_entry("Mob_Human_Armor");
    static constexpr std::int64_t HP_MOB_DOG = hit_point_entry("Mob_Dog");
    static constexpr std::int64_t HP_MOB_BEAR = hit_point_entry("Mob_Bear");
    static constexpr std::int64_t HP_MOB_WHITE_BEAR = hit_point_entry("Mob_WhiteBear");
    static constexpr std::int64_t HP_MOB_TIGER = hit_point_entry("Mob_Tiger");
    static constexpr std::int64_t HP_MOB_WALRUS = hit_point_entry("Mob_Walrus");
    static constexpr std::int64_t HP_MOB_PENGUIN = hit_point_entry("Mob_Penguin");
    static constexpr std::int64_t HP_MOB_ZOMBIE = hit_point_entry("Mob_Zombie");
    static constexpr std::int64_t HP_MOB_LION = hit_point_entry("Mob_Lion");
    static constexpr std::int64_t HP_MOB_SCORPION = hit_point_entry("Mob_Scorpion");
    static constexpr std::int64_t HP_MOB_WOLF = hit_point_entry("Mob_Wolf");
    static constexpr std::int64_t HP_MOB_CROCODILE = hit_point_entry("Mob_Crocodile");
    static constexpr std::int64_t HP_MOB_SKELETON = hit_point_entry("Mob_Skeleton");
    static constexpr std::int64_t HP_MOB_VELOCIRAPTER = hit_point_entry("Mob_Velocirapter");
    static constexpr std::int64_t HP_MOB_TRICERATOPS = hit_point_entry("Mob_Triceratops");
    static constexpr std::int64_t HP_KING_GRANDPA = hit_point_entry("King_Grandpa");
    static constexpr std::int64_t HP_KING_GORILLA = hit_point_entry("King_Gorilla");
    static constexpr std::int64_t HP_KING_RABBIT = hit_point_entry("King_Rabbit");
    static constexpr std::int64_t HP_KING_CAT = hit_point_entry("King_Cat");
    static constexpr std::int64_t HP_KING_WOLF = hit_point_entry("King_Wolf");
    static constexpr std::int64_t HP_KING_PRINCESS = hit_point_entry("King_Princess");
    static constexpr std::int64_t HP_KING_SPIDER = hit_point_entry("King_Spider");
    static constexpr std::int64_t HP_KING_DRAGON = hit_point_entry("King_Dragon");
    static constexpr std::int64_t HP_KING_SANTA = hit_point_entry("King_Santa");
    static constexpr std::int64_t HP_KING_ZOMBIE = hit_point_entry("King_Zombie");
    static constexpr std::int64_t HP_KING_KNIGHT = hit_point_entry("King_Knight");
    static constexpr std::int64_t HP_KING_SUN = hit_point_entry("King_Sun");
    static constexpr std::int64_t HP_KING_GIANT = hit_point_entry("King_Giant");
    static constexpr std::int64_t HP_KING_DEVIL = hit_point_entry("King_Devil");
    static constexpr std::int64_t HP_KING_SKELETON = hit_point_entry("King_Skeleton");
    static constexpr std::int64_t HP_KING_CHEST = hit_point_entry("King_Chest");
    static constexpr std::int64_t HP_KING_BRACHIOSAURUS = hit_point_entry("King_Brachiosaurus");

    // How a row fills the record.
    enum class RowKind {
        Creature,    // every field, age 0
        Hero,        // only attack, attack_speed and speed
        CopiesHero,  // like Creature, but attack and speed are the hero's current values
    };
    struct StatRow {
        std::string_view match;
        RowKind kind;
        std::int64_t hp;  // read from the hit-point table; 0 for the hero, which has no entry
        std::int64_t attack;
        double attack_speed;
        double speed;
        std::int64_t xp;
    };
    // The entries that set `max_hp`: the hit-point table itself.
    using MaxRow = HitPointEntry;

    // Fills `params` from every row whose match string occurs in `name`, in table order.
    // `hero` is the hero's record (already filled, bonuses included); the hero passes its own.
    // A name that matches no row is left untouched.
    void set_params(std::string_view name, CombatParams& params, const CombatParams& hero) const;
    // Sets `max_hp` from every entry whose match string occurs in `name`.
    void set_max_params(std::string_view name, std::int64_t& max_hp) const;

    static std::span<const StatRow> stat_rows();
    static std::span<const MaxRow> max_rows();
};

}  // namespace bonewild

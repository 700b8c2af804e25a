// GlobalParams: the creature stat tables. Every fighter fills its combat record and its
// hit-point cap from its instance name when it enters a world.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "globals/combat_params.h"

namespace bonewild {

class GlobalParams {
  public:
    static constexpr std::int64_t HP_MOB_FRIEND_RABBIT = 34;
    static constexpr std::int64_t HP_MOB_FRIEND_DEVIL = 100;
    static constexpr std::int64_t HP_MOB_FRIEND_SKELETON = 120;
    static constexpr std::int64_t HP_MOB_CHICK = 12;
    static constexpr std::int64_t HP_MOB_PIG = 40;
    static constexpr std::int64_t HP_MOB_MONKEY = 32;
    static constexpr std::int64_t HP_MOB_BOAR = 56;
    static constexpr std::int64_t HP_MOB_LIZARD = 48;
    static constexpr std::int64_t HP_MOB_DEER = 65;
    static constexpr std::int64_t HP_MOB_KANGAROO = 78;
    static constexpr std::int64_t HP_MOB_HUMAN_DRUNKARD = 120;
    static constexpr std::int64_t HP_MOB_HUMAN_GANG = 110;
    static constexpr std::int64_t HP_MOB_HUMAN_HITGIRL = 110;
    static constexpr std::int64_t HP_MOB_HUMAN_ARMOR = 630;
    static constexpr std::int64_t HP_MOB_DOG = 90;
    static constexpr std::int64_t HP_MOB_BEAR = 360;
    static constexpr std::int64_t HP_MOB_WHITE_BEAR = 460;
    static constexpr std::int64_t HP_MOB_TIGER = 420;
    static constexpr std::int64_t HP_MOB_WALRUS = 470;
    static constexpr std::int64_t HP_MOB_PENGUIN = 250;
    static constexpr std::int64_t HP_MOB_ZOMBIE = 170;
    static constexpr std::int64_t HP_MOB_LION = 800;
    static constexpr std::int64_t HP_MOB_SCORPION = 300;
    static constexpr std::int64_t HP_MOB_WOLF = 380;
    static constexpr std::int64_t HP_MOB_CROCODILE = 1200;
    static constexpr std::int64_t HP_MOB_SKELETON = 1000;
    static constexpr std::int64_t HP_MOB_VELOCIRAPTER = 2700;
    static constexpr std::int64_t HP_MOB_TRICERATOPS = 4200;
    static constexpr std::int64_t HP_KING_GRANDPA = 99999;
    static constexpr std::int64_t HP_KING_GORILLA = 250;
    static constexpr std::int64_t HP_KING_RABBIT = 210;
    static constexpr std::int64_t HP_KING_CAT = 320;
    static constexpr std::int64_t HP_KING_WOLF = 550;
    static constexpr std::int64_t HP_KING_PRINCESS = 470;
    static constexpr std::int64_t HP_KING_SPIDER = 720;
    static constexpr std::int64_t HP_KING_DRAGON = 2600;
    static constexpr std::int64_t HP_KING_SANTA = 1400;
    static constexpr std::int64_t HP_KING_ZOMBIE = 2200;
    static constexpr std::int64_t HP_KING_KNIGHT = 3000;
    static constexpr std::int64_t HP_KING_SUN = 7200;
    static constexpr std::int64_t HP_KING_GIANT = 5500;
    static constexpr std::int64_t HP_KING_DEVIL = 4700;
    static constexpr std::int64_t HP_KING_SKELETON = 20000;
    static constexpr std::int64_t HP_KING_CHEST = 3500;
    static constexpr std::int64_t HP_KING_BRACHIOSAURUS = 50000;

    // How a row fills the record.
    enum class RowKind {
        Creature,    // every field, age 0
        Hero,        // only attack, attack_speed and speed
        CopiesHero,  // like Creature, but attack and speed are the hero's current values
    };
    struct StatRow {
        std::string_view match;
        RowKind kind;
        std::int64_t hp;
        std::int64_t attack;
        double attack_speed;
        double speed;
        std::int64_t xp;
    };
    struct MaxRow {
        std::string_view match;
        std::int64_t max_hp;
    };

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

#include "globals/global_params.h"

#include <array>

namespace bonewild {
namespace {

using P = GlobalParams;
using K = P::RowKind;

// Tested in this order; every matching row writes (with the names that exist, none matches
// two). The hp column also gives the creature's starting hit points.
constexpr std::array<P::StatRow, 47> kStats{{
    {"Player", K::Hero, 0, 3, 1, 58, 0},
    {"Mob_Friend_Rabbit", K::Creature, P::HP_MOB_FRIEND_RABBIT, 2, 1.4, 42, 1},
    {"Mob_Friend_Devil", K::Creature, P::HP_MOB_FRIEND_DEVIL, 38, 1.1, 63, 1},
    {"Mob_Friend_Skeleton", K::CopiesHero, P::HP_MOB_FRIEND_SKELETON, 0, 1.0, 0, 1},
    {"Mob_Chick", K::Creature, P::HP_MOB_CHICK, 1, 2.4, 32, 4},
    {"Mob_Pig", K::Creature, P::HP_MOB_PIG, 2, 2.0, 38, 6},
    {"Mob_Monkey", K::Creature, P::HP_MOB_MONKEY, 3, 1.2, 46, 10},
    {"Mob_Boar", K::Creature, P::HP_MOB_BOAR, 3, 1.5, 55, 13},
    {"Mob_Lizard", K::Creature, P::HP_MOB_LIZARD, 2, 1.3, 52, 15},
    {"Mob_Deer", K::Creature, P::HP_MOB_DEER, 3, 1.2, 60, 24},
    {"Mob_Kangaroo", K::Creature, P::HP_MOB_KANGAROO, 4, 1.0, 59, 32},
    {"Mob_Human_Drunkard", K::Creature, P::HP_MOB_HUMAN_DRUNKARD, 7, 1.2, 50, 51},
    {"Mob_Human_Gang", K::Creature, P::HP_MOB_HUMAN_GANG, 9, 2.1, 51, 84},
    {"Mob_Human_Hitgirl", K::Creature, P::HP_MOB_HUMAN_HITGIRL, 9, 1.8, 88, 140},
    {"Mob_Human_Armor_Sword", K::Creature, P::HP_MOB_HUMAN_ARMOR, 18, 1.5, 58, 180},
    {"Mob_Human_Armor_BowAndArrow", K::Creature, P::HP_MOB_HUMAN_ARMOR, 10, 2.0, 58, 190},
    {"Mob_Dog", K::Creature, P::HP_MOB_DOG, 7, 1.0, 60, 61},
    {"Mob_Bear", K::Creature, P::HP_MOB_BEAR, 12, 1.2, 66, 132},
    {"Mob_WhiteBear", K::Creature, P::HP_MOB_WHITE_BEAR, 17, 1.1, 69, 156},
    {"Mob_Tiger", K::Creature, P::HP_MOB_TIGER, 15, 1.2, 69, 148},
    {"Mob_Walrus", K::Creature, P::HP_MOB_WALRUS, 14, 1.1, 64, 152},
    {"Mob_Penguin", K::Creature, P::HP_MOB_PENGUIN, 8, 1.3, 51, 100},
    {"Mob_Zombie", K::Creature, P::HP_MOB_ZOMBIE, 8, 2.2, 34, 36},
    {"Mob_Lion", K::Creature, P::HP_MOB_LION, 19, 1.2, 69, 220},
    {"Mob_Scorpion", K::Creature, P::HP_MOB_SCORPION, 11, 0.8, 58, 186},
    {"Mob_Wolf", K::Creature, P::HP_MOB_WOLF, 13, 0.9, 72, 105},
    {"Mob_Crocodile", K::Creature, P::HP_MOB_CROCODILE, 29, 1.1, 66, 230},
    {"Mob_Skeleton", K::Creature, P::HP_MOB_SKELETON, 24, 2.6, 70, 300},
    {"Mob_Velocirapter", K::Creature, P::HP_MOB_VELOCIRAPTER, 25, 0.8, 100, 280},
    {"Mob_Triceratops", K::Creature, P::HP_MOB_TRICERATOPS, 36, 1.6, 68, 330},
    {"King_Grandpa", K::Creature, P::HP_KING_GRANDPA, 38, 2.0, 140, 999},
    {"King_Gorilla", K::Creature, P::HP_KING_GORILLA, 5, 1.3, 47, 45},
    {"King_Rabbit", K::Creature, P::HP_KING_RABBIT, 4, 2.2, 65, 73},
    {"King_Cat", K::Creature, P::HP_KING_CAT, 7, 1.6, 60, 92},
    {"King_Wolf", K::Creature, P::HP_KING_WOLF, 10, 2.2, 66, 140},
    {"King_Princess", K::Creature, P::HP_KING_PRINCESS, 10, 1.2, 72, 190},
    {"King_Spider", K::Creature, P::HP_KING_SPIDER, 18, 1.8, 84, 250},
    {"King_Dragon", K::Creature, P::HP_KING_DRAGON, 26, 2.4, 58, 450},
    {"King_Santa", K::Creature, P::HP_KING_SANTA, 18, 2.0, 64, 360},
    {"King_Zombie", K::Creature, P::HP_KING_ZOMBIE, 11, 0.3, 58, 320},
    {"King_Knight", K::Creature, P::HP_KING_KNIGHT, 12, 1.2, 90, 450},
    {"King_Sun", K::Creature, P::HP_KING_SUN, 36, 3.4, 62, 630},
    {"King_Giant", K::Creature, P::HP_KING_GIANT, 29, 2.4, 73, 520},
    {"King_Devil", K::Creature, P::HP_KING_DEVIL, 24, 4.8, 78, 600},
    {"King_Skeleton", K::Creature, P::HP_KING_SKELETON, 50, 8, 5, 1000},
    {"King_Chest", K::Creature, P::HP_KING_CHEST, 1, 1, 1, 1},
    {"King_Brachiosaurus", K::Creature, P::HP_KING_BRACHIOSAURUS, 55, 3.0, 43, 1400},
}};

// The same order without the hero; both armoured humans share one entry.
constexpr std::array<P::MaxRow, 45> kMax{{
    {"Mob_Friend_Rabbit", P::HP_MOB_FRIEND_RABBIT},
    {"Mob_Friend_Devil", P::HP_MOB_FRIEND_DEVIL},
    {"Mob_Friend_Skeleton", P::HP_MOB_FRIEND_SKELETON},
    {"Mob_Chick", P::HP_MOB_CHICK},
    {"Mob_Pig", P::HP_MOB_PIG},
    {"Mob_Monkey", P::HP_MOB_MONKEY},
    {"Mob_Boar", P::HP_MOB_BOAR},
    {"Mob_Lizard", P::HP_MOB_LIZARD},
    {"Mob_Deer", P::HP_MOB_DEER},
    {"Mob_Kangaroo", P::HP_MOB_KANGAROO},
    {"Mob_Human_Drunkard", P::HP_MOB_HUMAN_DRUNKARD},
    {"Mob_Human_Gang", P::HP_MOB_HUMAN_GANG},
    {"Mob_Human_Hitgirl", P::HP_MOB_HUMAN_HITGIRL},
    {"Mob_Human_Armor", P::HP_MOB_HUMAN_ARMOR},
    {"Mob_Dog", P::HP_MOB_DOG},
    {"Mob_Bear", P::HP_MOB_BEAR},
    {"Mob_WhiteBear", P::HP_MOB_WHITE_BEAR},
    {"Mob_Tiger", P::HP_MOB_TIGER},
    {"Mob_Walrus", P::HP_MOB_WALRUS},
    {"Mob_Penguin", P::HP_MOB_PENGUIN},
    {"Mob_Zombie", P::HP_MOB_ZOMBIE},
    {"Mob_Lion", P::HP_MOB_LION},
    {"Mob_Scorpion", P::HP_MOB_SCORPION},
    {"Mob_Wolf", P::HP_MOB_WOLF},
    {"Mob_Crocodile", P::HP_MOB_CROCODILE},
    {"Mob_Skeleton", P::HP_MOB_SKELETON},
    {"Mob_Velocirapter", P::HP_MOB_VELOCIRAPTER},
    {"Mob_Triceratops", P::HP_MOB_TRICERATOPS},
    {"King_Grandpa", P::HP_KING_GRANDPA},
    {"King_Gorilla", P::HP_KING_GORILLA},
    {"King_Rabbit", P::HP_KING_RABBIT},
    {"King_Cat", P::HP_KING_CAT},
    {"King_Wolf", P::HP_KING_WOLF},
    {"King_Princess", P::HP_KING_PRINCESS},
    {"King_Spider", P::HP_KING_SPIDER},
    {"King_Dragon", P::HP_KING_DRAGON},
    {"King_Santa", P::HP_KING_SANTA},
    {"King_Zombie", P::HP_KING_ZOMBIE},
    {"King_Knight", P::HP_KING_KNIGHT},
    {"King_Sun", P::HP_KING_SUN},
    {"King_Giant", P::HP_KING_GIANT},
    {"King_Devil", P::HP_KING_DEVIL},
    {"King_Skeleton", P::HP_KING_SKELETON},
    {"King_Chest", P::HP_KING_CHEST},
    {"King_Brachiosaurus", P::HP_KING_BRACHIOSAURUS},
}};

}  // namespace

std::span<const P::StatRow> GlobalParams::stat_rows() {
    return kStats;
}
std::span<const P::MaxRow> GlobalParams::max_rows() {
    return kMax;
}

void GlobalParams::set_params(std::string_view name, CombatParams& params,
                              const CombatParams& hero) const {
    // Read before writing: the hero passes its own record for both.
    const std::int64_t hero_attack = hero.attack;
    const double hero_speed = hero.speed;
    for (const StatRow& row : kStats) {
        if (name.find(row.match) == std::string_view::npos) continue;
        params.attack = row.kind == RowKind::CopiesHero ? hero_attack : row.attack;
        params.attack_speed = row.attack_speed;
        params.speed = row.kind == RowKind::CopiesHero ? hero_speed : row.speed;
        if (row.kind == RowKind::Hero) continue;
        params.age = 0;
        params.hp = row.hp;
        params.xp = row.xp;
    }
}

void GlobalParams::set_max_params(std::string_view name, std::int64_t& max_hp) const {
    for (const MaxRow& row : kMax)
        if (name.find(row.match) != std::string_view::npos) max_hp = row.max_hp;
}

}  // namespace bonewild

// What differs between the seventeen kings, as one table with a row per king: whom it hunts,
// its attack (a strike, a volley of one missile kind, a summons, or none), whether its missile
// attack asks for a clear line of sight, what follows each clip and wait, its hurt reaction,
// its own attack sound and the size of its drop. The skull each king leaves is the skull
// table's (globals/skulls.h). A king finds its row once, when it enters the world, by a
// containment test on its name; no king's type name is contained in another's.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "scenes/mobs/actor_rules.h"

namespace bonewild {

// How a king answers its attack timer with something in its reach.
enum class KingAttack : std::uint8_t {
    Melee,    // strikes the first entry
    Missile,  // `volley` missiles of its kind at the first entry
    Summon,   // three creatures of one drawn type around itself
    Idle,     // attacks nothing: goes idle again
};

struct KingRow {
    std::string_view type;
    bool hunts;  // puts the hero in its prey list when it sees it
    KingAttack attack;
    std::string_view missile;  // the kind it fires (missile attackers)
    int volley;                // missiles a shot
    bool needs_sight;          // false: its missiles go through buildings, objects and fences
    Next after_spawn;
    Next idle_ends;
    Next run_time_ends;
    Next after_attack_or_damage;
    bool plays_damage;
    SoundSlot attack_sound;  // null: none of its own (its missile's plays)
    int drop_items;          // pickups on its death, no chance draw
    bool stays;              // stays where it died, dead, instead of leaving the world
};

namespace detail {
inline constexpr SoundSlot kKingStrike = &Global::sound_attack_1;
inline constexpr Next I = Next::Idle, R = Next::Run;
inline constexpr KingAttack kMelee = KingAttack::Melee, kShot = KingAttack::Missile;
}  // namespace detail

// clang-format off
inline constexpr std::array<KingRow, 17> kKingRules{{
    //  type                  hunts  attack                  missile          n  sight  spawn     idle      run end   att/dmg   "Damage" sound                drop stays
    {"King_Grandpa",          false, detail::kShot,          "magic",         1, false, detail::R, detail::R, detail::R, detail::R, false, nullptr,             0, false},
    {"King_Gorilla",          true,  detail::kMelee,         "",              0, true,  detail::I, detail::R, detail::I, detail::R, true,  detail::kKingStrike, 12, false},
    {"King_Rabbit",           false, detail::kShot,          "kings_carrot",  1, true,  detail::I, detail::R, detail::R, detail::R, true,  nullptr,             12, false},
    {"King_Cat",              true,  detail::kShot,          "slash",         1, true,  detail::I, detail::R, detail::R, detail::R, true,  nullptr,             15, false},
    {"King_Wolf",             true,  detail::kShot,          "wolf_slash",    1, true,  detail::I, detail::R, detail::R, detail::R, false, nullptr,             18, false},
    {"King_Princess",         false, detail::kShot,          "kings_star",    1, true,  detail::I, detail::R, detail::R, detail::R, false, nullptr,             22, false},
    {"King_Spider",           false, detail::kShot,          "web",           1, true,  detail::I, detail::R, detail::R, detail::R, false, nullptr,             26, false},
    {"King_Dragon",           false, detail::kShot,          "beam",          1, true,  detail::R, detail::R, detail::R, detail::R, false, nullptr,             30, false},
    {"King_Santa",            false, detail::kShot,          "kings_present", 1, true,  detail::I, detail::R, detail::R, detail::R, false, nullptr,             28, false},
    {"King_Zombie",           false, detail::kShot,          "bullet",        1, true,  detail::I, detail::R, detail::R, detail::R, false, nullptr,             28, false},
    {"King_Knight",           false, detail::kShot,          "gold",          8, false, detail::R, detail::R, detail::R, detail::R, false, nullptr,             30, false},
    {"King_Sun",              false, detail::kShot,          "sun",           1, true,  detail::R, detail::R, detail::R, detail::R, false, nullptr,             34, false},
    {"King_Giant",            true,  detail::kShot,          "wave",          1, true,  detail::I, detail::R, detail::R, detail::R, false, nullptr,             40, false},
    {"King_Devil",            false, KingAttack::Summon,     "",              0, true,  detail::R, detail::R, detail::R, detail::R, false, nullptr,             28, false},
    {"King_Skeleton",         false, detail::kShot,          "collapse",      1, true,  detail::I, detail::I, detail::I, detail::I, true,  nullptr,             42, false},
    {"King_Chest",            false, KingAttack::Idle,       "",              0, true,  detail::I, detail::I, detail::I, detail::I, true,  nullptr,             0, true},
    {"King_Brachiosaurus",    false, detail::kMelee,         "",              0, true,  detail::I, detail::R, detail::I, detail::R, false, detail::kKingStrike, 46, false},
}};
// clang-format on

// A summoning king draws one of these (0 to 2) and calls three of it, each within
// kSummonReach px of itself on each axis.
inline constexpr std::array<std::string_view, 3> kSummoned = {"Mob_Scorpion", "Mob_Wolf",
                                                              "Mob_Lion"};
inline constexpr int kSummonCount = 3;
inline constexpr double kSummonReach = 130;
// A king's drop: a heart on a draw of 0 from 0 to this, else a bone.
inline constexpr int kKingHeartDraw = 5;

// The row of the king of this name, or null.
constexpr const KingRow* king_rules_for(std::string_view name) {
    for (const KingRow& row : kKingRules)
        if (name.find(row.type) != std::string_view::npos) return &row;
    return nullptr;
}

}  // namespace bonewild

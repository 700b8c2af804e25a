// What differs between creatures, as tables with a row per type: hostile creatures (hunting,
// attack, hurt reaction, what follows each clip and timer, lifetime), friends (attack,
// lifetime), the attack sounds (first match wins), the drops, and the friend names a smile
// gives. Every row is found by a containment test on the creature's instance name; a friend's
// name never contains a hostile type's name ("Mob_Friend_Tiger" holds no "Mob_Tiger"), so
// friends follow only the friend rows. A creature reads its rules once, when it enters the
// world and when it is renamed, into `MobRules`.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "scenes/kit/friend_forms.h"
#include "scenes/kit/name_classes.h"
#include "scenes/mobs/actor_rules.h"

namespace bonewild {

// The melee attack has no missile kind.
inline constexpr std::string_view kMelee;

struct HostileRow {
    std::string_view type;
    bool hunts;                            // puts the hero in its prey list when it sees it
    std::string_view missile;              // the missile kind it fires, or kMelee
    bool plays_damage;                     // false: a heavy creature, no reaction to a hit
    Next after_attack;                     // Idle or Run
    Next after_damage;                     // Stand or Run (heavy creatures never play "Damage")
    Next run_time_ends;                    // Idle or Run
    std::optional<std::int64_t> lifetime;  // seconds of age; none: lives until killed
};

// clang-format off
inline constexpr std::array<HostileRow, 26> kHostileRules{{
    //  type                          hunts  missile       "Damage" after attack after damage run time ends lifetime
    {"Mob_Chick",                     false, kMelee,       true,  Next::Idle, Next::Stand, Next::Idle, 80},
    {"Mob_Pig",                       false, kMelee,       true,  Next::Idle, Next::Stand, Next::Idle, 120},
    {"Mob_Monkey",                    true,  kMelee,       true,  Next::Idle, Next::Stand, Next::Idle, 150},
    {"Mob_Boar",                      true,  kMelee,       true,  Next::Idle, Next::Stand, Next::Idle, 140},
    {"Mob_Lizard",                    true,  kMelee,       true,  Next::Idle, Next::Stand, Next::Idle, 120},
    {"Mob_Deer",                      false, kMelee,       true,  Next::Idle, Next::Stand, Next::Idle, std::nullopt},
    {"Mob_Kangaroo",                  true,  kMelee,       true,  Next::Idle, Next::Stand, Next::Idle, 160},
    {"Mob_Human_Drunkard",            true,  kMelee,       true,  Next::Idle, Next::Stand, Next::Idle, 230},
    {"Mob_Human_Gang",                false, "bullet",     true,  Next::Run,  Next::Run,   Next::Run,  250},
    {"Mob_Human_Hitgirl",             false, "bullet",     true,  Next::Run,  Next::Run,   Next::Run,  260},
    {"Mob_Human_Armor_Sword",         true,  "slash",      false, Next::Run,  Next::Stand, Next::Idle, 250},
    {"Mob_Human_Armor_BowAndArrow",   false, "arrow",      false, Next::Run,  Next::Stand, Next::Idle, 250},
    {"Mob_Dog",                       true,  kMelee,       true,  Next::Idle, Next::Run,   Next::Idle, 150},
    {"Mob_Bear",                      true,  kMelee,       false, Next::Idle, Next::Stand, Next::Idle, 170},
    {"Mob_WhiteBear",                 true,  kMelee,       false, Next::Idle, Next::Stand, Next::Idle, 170},
    {"Mob_Tiger",                     true,  "slash",      false, Next::Run,  Next::Stand, Next::Idle, 180},
    {"Mob_Walrus",                    false, kMelee,       false, Next::Idle, Next::Stand, Next::Idle, 160},
    {"Mob_Penguin",                   false, kMelee,       true,  Next::Idle, Next::Stand, Next::Idle, 130},
    {"Mob_Zombie",                    true,  kMelee,       true,  Next::Idle, Next::Stand, Next::Idle, std::nullopt},
    {"Mob_Lion",                      true,  "wolf_slash", false, Next::Run,  Next::Stand, Next::Idle, 200},
    {"Mob_Scorpion",                  true,  kMelee,       false, Next::Run,  Next::Stand, Next::Idle, 100},
    {"Mob_Wolf",                      true,  kMelee,       false, Next::Run,  Next::Stand, Next::Run,  170},
    {"Mob_Crocodile",                 true,  kMelee,       false, Next::Idle, Next::Stand, Next::Idle, 150},
    {"Mob_Skeleton",                  false, "beam",       false, Next::Run,  Next::Stand, Next::Run,  180},
    {"Mob_Velocirapter",              true,  "slash",      false, Next::Run,  Next::Stand, Next::Run,  140},
    {"Mob_Triceratops",               false, "wave",       false, Next::Idle, Next::Stand, Next::Idle, 170},
}};
// clang-format on

// Every friend hunts hostile creatures and kings, plays "Damage" when hit and stands
// afterwards, goes idle after "Attack" and when its run time ends, and leaves no drop. First
// match wins: the bare "Mob_Friend" is every other friend.
struct FriendRow {
    std::string_view match;
    std::string_view missile;  // the missile kind it fires, or kMelee
    std::int64_t lifetime;     // seconds of age
};

// clang-format off
inline constexpr std::array<FriendRow, 11> kFriendRules{{
    {"Mob_Friend_Rabbit",                  kMelee,       100},  // skull power
    {"Mob_Friend_Devil",                   kMelee,       240},  // skull power
    {"Mob_Friend_Skeleton",                "beam",       360},  // skull power, or a smiled skeleton
    {"Mob_Friend_Tiger",                   "slash",      200},
    {"Mob_Friend_Lion",                    "wolf_slash", 200},
    {"Mob_Friend_Human_Gang",              "bullet",     200},
    {"Mob_Friend_Human_Armor_Sword",       "slash",      200},
    {"Mob_Friend_Human_Armor_BowAndArrow", "arrow",      200},
    {"Mob_Friend_Velocirapter",            "slash",      200},
    {"Mob_Friend_Triceratops",             "wave",       200},
    {"Mob_Friend",                         kMelee,       200},  // any other smiled creature
}};
// clang-format on

// The sound a creature's own attack makes, by its own name; first match wins, and a name that
// matches no row makes `sound_attack_1`. The silent ones leave the sound to their missile: so
// the sword-armoured humans and the hit girl sound twice.
struct AttackSoundRow {
    std::string_view match;
    SoundSlot sound;  // null: none of its own
};

inline constexpr SoundSlot kDefaultAttackSound = &Global::sound_attack_1;
inline constexpr std::array<AttackSoundRow, 15> kAttackSounds{{
    {"Mob_Human_Drunkard", &Global::sound_attack_knife},
    {"Mob_Skeleton", nullptr},
    {"Mob_Human_Gang", nullptr},
    {"Mob_Tiger", nullptr},
    {"Mob_Human_Armor_BowAndArrow", nullptr},
    {"Mob_Lion", nullptr},
    {"Mob_Velocirapter", nullptr},
    {"Mob_Triceratops", nullptr},
    {"Mob_Friend_Skeleton", nullptr},
    {"Mob_Friend_Human_Gang", nullptr},
    {"Mob_Friend_Tiger", nullptr},
    {"Mob_Friend_Human_Armor_BowAndArrow", nullptr},
    {"Mob_Friend_Lion", nullptr},
    {"Mob_Friend_Velocirapter", nullptr},
    {"Mob_Friend_Triceratops", nullptr},
}};

// What a dead hostile creature leaves: on a draw of 0 from 0 to `chance`, `items` times a
// point near it, a heart there on a draw of 0 from 0 to `heart` (a bone otherwise), and the
// drop's dust. Zombies leave nothing; friends never drop.
struct DropRow {
    std::string_view match;
    std::optional<int> chance;  // none: never
    int items;
    int heart;
};

// clang-format off
inline constexpr std::array<DropRow, 25> kDrops{{
    {"Mob_Chick",          2, 1, 2},
    {"Mob_Pig",            1, 2, 4},
    {"Mob_Lizard",         1, 2, 4},
    {"Mob_Dog",            1, 2, 4},
    {"Mob_Monkey",         1, 3, 4},
    {"Mob_Boar",           1, 3, 4},
    {"Mob_Deer",           1, 3, 4},
    {"Mob_Kangaroo",       1, 3, 4},
    {"Mob_Penguin",        1, 3, 4},
    {"Mob_Wolf",           1, 3, 4},
    {"Mob_Human_Drunkard", 1, 4, 4},
    {"Mob_Human_Gang",     1, 4, 4},
    {"Mob_Scorpion",       1, 4, 4},
    {"Mob_Bear",           1, 5, 5},
    {"Mob_WhiteBear",      1, 5, 5},
    {"Mob_Tiger",          1, 5, 5},
    {"Mob_Walrus",         1, 5, 5},
    {"Mob_Human_Hitgirl",  1, 5, 5},
    {"Mob_Crocodile",      1, 5, 5},
    {"Mob_Human_Armor",    1, 6, 6},  // both armoured humans
    {"Mob_Lion",           1, 6, 6},
    {"Mob_Skeleton",       1, 7, 7},
    {"Mob_Velocirapter",   1, 7, 7},
    {"Mob_Triceratops",    1, 8, 8},
    {"Mob_Zombie",         std::nullopt, 0, 0},
}};
// clang-format on

// One creature's rules, read from the tables by its name.
struct MobRules {
    std::string_view row;  // the matching row's name ("Mob_Pig", "Mob_Friend_Tiger"); "" none
    bool is_friend = false;
    bool hunts = false;  // a friend hunts hostile creatures and kings, a hostile the hero
    std::string_view missile = kMelee;
    bool plays_damage = true;
    Next after_attack = Next::Idle;
    Next after_damage = Next::Stand;
    Next run_time_ends = Next::Idle;
    std::optional<std::int64_t> lifetime;
    SoundSlot attack_sound = kDefaultAttackSound;  // null: none of its own
    const DropRow* drop = nullptr;                 // null or a row without chance: none
};

// The rules of the creature of this name.
MobRules rules_for(std::string_view name);

}  // namespace bonewild

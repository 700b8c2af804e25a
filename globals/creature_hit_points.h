// The hit points of every fighter type, the one place they are written. An entry writes a
// fighter's cap (`max_hp`) when its match string occurs in the fighter's name; the stat rows'
// starting hit points and the HP_ constants are read from the same entries. Both armoured
// humans share one entry.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace bonewild {

struct HitPointEntry {
    std::string_view match;
    std::int64_t hp;
};

// Friends, creatures and kings, tested in this order.
inline constexpr std::array<HitPointEntry, 45> kHitPoints{{
    {"Mob_Friend_Rabbit", 34},
    {"Mob_Friend_Devil", 100},
    {"Mob_Friend_Skeleton", 120},
    {"Mob_Chick", 12},
    {"Mob_Pig", 40},
    {"Mob_Monkey", 32},
    {"Mob_Boar", 56},
    {"Mob_Lizard", 48},
    {"Mob_Deer", 65},
    {"Mob_Kangaroo", 78},
    {"Mob_Human_Drunkard", 120},
    {"Mob_Human_Gang", 110},
    {"Mob_Human_Hitgirl", 110},
    {"Mob_Human_Armor", 630},
    {"Mob_Dog", 90},
    {"Mob_Bear", 360},
    {"Mob_WhiteBear", 460},
    {"Mob_Tiger", 420},
    {"Mob_Walrus", 470},
    {"Mob_Penguin", 250},
    {"Mob_Zombie", 170},
    {"Mob_Lion", 800},
    {"Mob_Scorpion", 300},
    {"Mob_Wolf", 380},
    {"Mob_Crocodile", 1200},
    {"Mob_Skeleton", 1000},
    {"Mob_Velocirapter", 2700},
    {"Mob_Triceratops", 4200},
    {"King_Grandpa", 99999},
    {"King_Gorilla", 250},
    {"King_Rabbit", 210},
    {"King_Cat", 320},
    {"King_Wolf", 550},
    {"King_Princess", 470},
    {"King_Spider", 720},
    {"King_Dragon", 2600},
    {"King_Santa", 1400},
    {"King_Zombie", 2200},
    {"King_Knight", 3000},
    {"King_Sun", 7200},
    {"King_Giant", 5500},
    {"King_Devil", 4700},
    {"King_Skeleton", 20000},
    {"King_Chest", 3500},
    {"King_Brachiosaurus", 50000},
}};

// The cap written into a fighter named `name`: the last entry whose match string occurs in
// it (with the names that exist, only one does), or none.
constexpr std::optional<std::int64_t> hit_points_of(std::string_view name) {
    std::optional<std::int64_t> hp;
    for (const HitPointEntry& e : kHitPoints)
        if (name.find(e.match) != std::string_view::npos) hp = e.hp;
    return hp;
}

namespace detail {
void no_hit_point_entry_has_this_match();  // never defined: a failed look-up does not build
}

// The entry whose match string is exactly `match`, for the HP_ constants.
consteval std::int64_t hit_point_entry(std::string_view match) {
    for (const HitPointEntry& e : kHitPoints)
        if (e.match == match) return e.hp;
    detail::no_hit_point_entry_has_this_match();
    return 0;
}

}  // namespace bonewild

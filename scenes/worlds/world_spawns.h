// What each world's spawn timer creates, as one table: whether a tick makes a creature (a
// draw from 0 to `spawn_draw`, where 0 spawns; or every tick), and which (a draw over the
// entries, each taking as many numbers as its weight, in order). A world with no row, or
// with no entries, creates no creature. Its king and kill target are the world catalogue's.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace bonewild {

struct CreatureChance {
    std::string_view type;
    int weight;  // how many numbers of the creature draw give this type
};

struct WorldSpawns {
    std::string_view world;  // contained in the world's screen name
    int spawn_draw;          // a tick spawns on 0 of 0 to spawn_draw; kEveryTick: always
    std::array<CreatureChance, 3> creatures;
    int creature_count;  // entries in use; 0: no creatures at all
    // The king that stands there from the start is announced by the king-is-coming warning.
    bool warn_of_king_at_start = false;
};

inline constexpr int kEveryTick = -1;

inline constexpr std::array<WorldSpawns, 19> kWorldSpawns{{
    {"World_Home", 4, {{{"Mob_Pig", 1}, {"Mob_Chick", 2}}}, 2},
    {"World_GrandpaHouse", 0, {}, 0},
    {"World_Jungle", 3, {{{"Mob_Monkey", 1}, {"Mob_Pig", 1}, {"Mob_Chick", 2}}}, 3},
    {"World_LotsOfRocks", 2, {{{"Mob_Boar", 1}, {"Mob_Monkey", 1}, {"Mob_Lizard", 1}}}, 3},
    {"World_BigTree", 2, {{{"Mob_Kangaroo", 1}, {"Mob_Deer", 1}, {"Mob_Boar", 1}}}, 3},
    {"World_BizarreTown", 2, {{{"Mob_Human_Drunkard", 1}, {"Mob_Dog", 2}, {"Mob_Deer", 1}}}, 3},
    {"World_Lighthouse", 2, {{{"Mob_Human_Gang", 1}, {"Mob_Dog", 1}}}, 2},
    {"World_CreepyForests", 2, {{{"Mob_Tiger", 1}, {"Mob_Bear", 2}, {"Mob_Deer", 4}}}, 3},
    {"World_DangerousBridge", 0, {}, 0, true},
    {"World_Iceberg", 2, {{{"Mob_Walrus", 1}, {"Mob_WhiteBear", 1}, {"Mob_Penguin", 1}}}, 3},
    {"World_GhostTown", kEveryTick, {{{"Mob_Zombie", 1}}}, 1},
    {"World_MysteriousTown",
     kEveryTick,
     {{{"Mob_Human_Armor_BowAndArrow", 1}, {"Mob_Human_Armor_Sword", 1}}},
     2},
    {"World_Desert", 2, {{{"Mob_Lion", 1}, {"Mob_Scorpion", 2}}}, 2},
    {"World_MountainHut", 1, {{{"Mob_Wolf", 1}, {"Mob_Bear", 1}}}, 2},
    {"World_HellSwamp", 1, {{{"Mob_Crocodile", 1}}}, 1},
    {"World_DevilVolcano", kEveryTick, {{{"Mob_Skeleton", 1}}}, 1},
    {"World_CherryBlossom", 0, {}, 0},
    {"World_TreasureIsland", 2, {{{"Mob_Chick", 1}}}, 1},
    {"World_DinoIsland", kEveryTick, {{{"Mob_Triceratops", 1}, {"Mob_Velocirapter", 2}}}, 2},
}};

// Every tick, in every world: a pickup on 0 of 0 to kPickupDraw; then a heart on 0 of 0 to
// kPickupKindDraw, a bone otherwise.
inline constexpr int kPickupDraw = 2;
inline constexpr int kPickupKindDraw = 3;

// The row of the world whose name is contained in `screen`, or null.
constexpr const WorldSpawns* world_spawns(std::string_view screen) {
    for (const auto& w : kWorldSpawns)
        if (screen.find(w.world) != std::string_view::npos) return &w;
    return nullptr;
}

}  // namespace bonewild

// The world catalogue, the one place its values are written: for each world of the adventure
// map, the level needed to enter it, its toll in bones, the kills of one visit that summon its
// king, and the names by which the other parts know it. GlobalAdventureParam's LV_, BONE_ and
// KILL_ constants are read from these rows; a world's skull is the one its king leaves.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "globals/skulls.h"

namespace bonewild {

// One world. An empty text means the world has none (the laboratory has only a map entry, a
// level and a toll).
struct WorldRow {
    std::string_view word;        // "JUNGLE", as in LV_JUNGLE
    std::string_view map_entry;   // "jungle", how the adventure map selects it
    std::string_view scene;       // "World_Jungle", the current screen's name inside it
    std::string_view title_key;   // "ADVENTURE_INFO_TITLE_JUNGLE"
    std::string_view picture;     // "info_jungle.png", in the map pictures' folder
    std::string_view banner_key;  // "WORLD_NAME_JUNGLE"
    std::string_view king;        // "King_Gorilla"
    bool king_at_start;           // placed when the world starts, not summoned
    std::string_view skull;       // what the king leaves on its first defeat
    std::int64_t lv;
    std::int64_t bone;
    std::optional<std::int64_t> kill;  // none: no kill target at all
};

inline constexpr std::optional<std::int64_t> kNoKillTarget;

// A row: the names, the king (and whether it stands from the start), level, toll and kill
// target. The skull comes from the king.
consteval WorldRow world_row(std::string_view word, std::string_view map_entry,
                             std::string_view scene, std::string_view title_key,
                             std::string_view picture, std::string_view banner_key,
                             std::string_view king, bool king_at_start, std::int64_t lv,
                             std::int64_t bone, std::optional<std::int64_t> kill) {
    return {word,          map_entry,           scene, title_key, picture, banner_key, king,
            king_at_start, skull_of_king(king), lv,    bone,      kill};
}

// The twenty worlds in catalogue order, the order of the map's buttons. Two names break the
// pattern: the home world's picture is info_hometown.png, and grandpa's house's scene is
// World_GrandpaHouse.
inline constexpr std::array<WorldRow, 20> kWorldCatalogue{{
    world_row("HOME", "home", "World_Home", "ADVENTURE_INFO_TITLE_HOME", "info_hometown.png",
              "WORLD_NAME_HOME", "", false, 1, 0, kNoKillTarget),
    world_row("GRANDPAS_HOUSE", "grandpas_house", "World_GrandpaHouse",
              "ADVENTURE_INFO_TITLE_GRANDPAS_HOUSE", "info_grandpas_house.png",
              "WORLD_NAME_GRANDPAS_HOUSE", "King_Grandpa", true, 1, 50, kNoKillTarget),
    world_row("JUNGLE", "jungle", "World_Jungle", "ADVENTURE_INFO_TITLE_JUNGLE", "info_jungle.png",
              "WORLD_NAME_JUNGLE", "King_Gorilla", false, 1, 3, 8),
    world_row("LOTS_OF_ROCKS", "lots_of_rocks", "World_LotsOfRocks",
              "ADVENTURE_INFO_TITLE_LOTS_OF_ROCKS", "info_lots_of_rocks.png",
              "WORLD_NAME_LOTS_OF_ROCKS", "King_Rabbit", false, 4, 7, 10),
    world_row("BIG_TREE", "big_tree", "World_BigTree", "ADVENTURE_INFO_TITLE_BIG_TREE",
              "info_big_tree.png", "WORLD_NAME_BIG_TREE", "King_Cat", false, 6, 13, 12),
    world_row("BIZARRE_TOWN", "bizarre_town", "World_BizarreTown",
              "ADVENTURE_INFO_TITLE_BIZARRE_TOWN", "info_bizarre_town.png",
              "WORLD_NAME_BIZARRE_TOWN", "King_Wolf", false, 9, 18, 14),
    world_row("LIGHTHOUSE", "lighthouse", "World_Lighthouse", "ADVENTURE_INFO_TITLE_LIGHTHOUSE",
              "info_lighthouse.png", "WORLD_NAME_LIGHTHOUSE", "King_Princess", false, 12, 22, 16),
    world_row("CREEPY_FORESTS", "creepy_forests", "World_CreepyForests",
              "ADVENTURE_INFO_TITLE_CREEPY_FORESTS", "info_creepy_forests.png",
              "WORLD_NAME_CREEPY_FORESTS", "King_Spider", false, 15, 27, 14),
    world_row("DANGEROUS_BRIDGE", "dangerous_bridge", "World_DangerousBridge",
              "ADVENTURE_INFO_TITLE_DANGEROUS_BRIDGE", "info_dangerous_bridge.png",
              "WORLD_NAME_DANGEROUS_BRIDGE", "King_Dragon", true, 18, 34, 1),
    world_row("ICEBERG", "iceberg", "World_Iceberg", "ADVENTURE_INFO_TITLE_ICEBERG",
              "info_iceberg.png", "WORLD_NAME_ICEBERG", "King_Santa", false, 22, 38, 12),
    world_row("GHOST_TOWN", "ghost_town", "World_GhostTown", "ADVENTURE_INFO_TITLE_GHOST_TOWN",
              "info_ghost_town.png", "WORLD_NAME_GHOST_TOWN", "King_Zombie", false, 26, 25, 50),
    world_row("MYSTERIOUS_TOWN", "mysterious_town", "World_MysteriousTown",
              "ADVENTURE_INFO_TITLE_MYSTERIOUS_TOWN", "info_mysterious_town.png",
              "WORLD_NAME_MYSTERIOUS_TOWN", "King_Knight", false, 30, 36, 10),
    world_row("DESERT", "desert", "World_Desert", "ADVENTURE_INFO_TITLE_DESERT", "info_desert.png",
              "WORLD_NAME_DESERT", "King_Sun", false, 33, 42, 13),
    world_row("MOUNTAIN_HUT", "mountain_hut", "World_MountainHut",
              "ADVENTURE_INFO_TITLE_MOUNTAIN_HUT", "info_mountain_hut.png",
              "WORLD_NAME_MOUNTAIN_HUT", "King_Giant", false, 36, 47, 24),
    world_row("HELL_SWAMP", "hell_swamp", "World_HellSwamp", "ADVENTURE_INFO_TITLE_HELL_SWAMP",
              "info_hell_swamp.png", "WORLD_NAME_HELL_SWAMP", "King_Devil", false, 40, 53, 16),
    world_row("DEVIL_VOLCANO", "devil_volcano", "World_DevilVolcano",
              "ADVENTURE_INFO_TITLE_DEVIL_VOLCANO", "info_devil_volcano.png",
              "WORLD_NAME_DEVIL_VOLCANO", "King_Skeleton", false, 46, 60, 20),
    world_row("CHERRY_BLOSSOM", "cherry_blossom", "World_CherryBlossom",
              "ADVENTURE_INFO_TITLE_CHERRY_BLOSSOM", "info_cherry_blossom.png",
              "WORLD_NAME_CHERRY_BLOSSOM", "", false, 20, 50, 0),
    world_row("LABORATORY", "laboratory", "", "", "", "", "", false, 55, 92, kNoKillTarget),
    world_row("TREASURE_ISLAND", "treasure_island", "World_TreasureIsland",
              "ADVENTURE_INFO_TITLE_TREASURE_ISLAND", "info_treasure_island.png",
              "WORLD_NAME_TREASURE_ISLAND", "", false, 50, 1000, 0),
    world_row("DINO_ISLAND", "dino_island", "World_DinoIsland", "ADVENTURE_INFO_TITLE_DINO_ISLAND",
              "info_dino_island.png", "WORLD_NAME_DINO_ISLAND", "King_Brachiosaurus", false, 51, 68,
              20),
}};

namespace detail {
void no_world_has_this_word();  // never defined: a failed look-up does not build
void this_world_has_no_kill_target();
}  // namespace detail

// The row whose word is exactly `word`, and its kill target, for the constants.
consteval const WorldRow& world_by_word(std::string_view word) {
    for (const WorldRow& w : kWorldCatalogue)
        if (w.word == word) return w;
    detail::no_world_has_this_word();
    return kWorldCatalogue[0];
}
consteval std::int64_t kill_target(std::string_view word) {
    const WorldRow& w = world_by_word(word);
    if (!w.kill) detail::this_world_has_no_kill_target();
    return w.kill.value_or(0);
}

}  // namespace bonewild

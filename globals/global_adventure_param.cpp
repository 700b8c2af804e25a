#include "globals/global_adventure_param.h"

#include <array>

namespace bonewild {
namespace {

using A = GlobalAdventureParam;
constexpr std::optional<std::int64_t> kNone;

// Two names break the pattern: the home world's picture is info_hometown.png, and grandpa's
// house's scene is World_GrandpaHouse.
constexpr std::array<A::World, 20> kWorlds{{
    {"HOME", "home", "World_Home", "ADVENTURE_INFO_TITLE_HOME", "info_hometown.png",
     "WORLD_NAME_HOME", "", false, "", A::LV_HOME, A::BONE_HOME, kNone},
    {"GRANDPAS_HOUSE", "grandpas_house", "World_GrandpaHouse",
     "ADVENTURE_INFO_TITLE_GRANDPAS_HOUSE", "info_grandpas_house.png", "WORLD_NAME_GRANDPAS_HOUSE",
     "King_Grandpa", true, "", A::LV_GRANDPAS_HOUSE, A::BONE_GRANDPAS_HOUSE, kNone},
    {"JUNGLE", "jungle", "World_Jungle", "ADVENTURE_INFO_TITLE_JUNGLE", "info_jungle.png",
     "WORLD_NAME_JUNGLE", "King_Gorilla", false, "Skull_Kong", A::LV_JUNGLE, A::BONE_JUNGLE,
     A::KILL_JUNGLE},
    {"LOTS_OF_ROCKS", "lots_of_rocks", "World_LotsOfRocks", "ADVENTURE_INFO_TITLE_LOTS_OF_ROCKS",
     "info_lots_of_rocks.png", "WORLD_NAME_LOTS_OF_ROCKS", "King_Rabbit", false, "Skull_Rabbit",
     A::LV_LOTS_OF_ROCKS, A::BONE_LOTS_OF_ROCKS, A::KILL_LOTS_OF_ROCKS},
    {"BIG_TREE", "big_tree", "World_BigTree", "ADVENTURE_INFO_TITLE_BIG_TREE", "info_big_tree.png",
     "WORLD_NAME_BIG_TREE", "King_Cat", false, "Skull_Cat", A::LV_BIG_TREE, A::BONE_BIG_TREE,
     A::KILL_BIG_TREE},
    {"BIZARRE_TOWN", "bizarre_town", "World_BizarreTown", "ADVENTURE_INFO_TITLE_BIZARRE_TOWN",
     "info_bizarre_town.png", "WORLD_NAME_BIZARRE_TOWN", "King_Wolf", false, "Skull_Wolf",
     A::LV_BIZARRE_TOWN, A::BONE_BIZARRE_TOWN, A::KILL_BIZARRE_TOWN},
    {"LIGHTHOUSE", "lighthouse", "World_Lighthouse", "ADVENTURE_INFO_TITLE_LIGHTHOUSE",
     "info_lighthouse.png", "WORLD_NAME_LIGHTHOUSE", "King_Princess", false, "Skull_Princess",
     A::LV_LIGHTHOUSE, A::BONE_LIGHTHOUSE, A::KILL_LIGHTHOUSE},
    {"CREEPY_FORESTS", "creepy_forests", "World_CreepyForests",
     "ADVENTURE_INFO_TITLE_CREEPY_FORESTS", "info_creepy_forests.png", "WORLD_NAME_CREEPY_FORESTS",
     "King_Spider", false, "Skull_Spider", A::LV_CREEPY_FORESTS, A::BONE_CREEPY_FORESTS,
     A::KILL_CREEPY_FORESTS},
    {"DANGEROUS_BRIDGE", "dangerous_bridge", "World_DangerousBridge",
     "ADVENTURE_INFO_TITLE_DANGEROUS_BRIDGE", "info_dangerous_bridge.png",
     "WORLD_NAME_DANGEROUS_BRIDGE", "King_Dragon", true, "Skull_Dragon", A::LV_DANGEROUS_BRIDGE,
     A::BONE_DANGEROUS_BRIDGE, A::KILL_DANGEROUS_BRIDGE},
    {"ICEBERG", "iceberg", "World_Iceberg", "ADVENTURE_INFO_TITLE_ICEBERG", "info_iceberg.png",
     "WORLD_NAME_ICEBERG", "King_Santa", false, "Skull_Metal", A::LV_ICEBERG, A::BONE_ICEBERG,
     A::KILL_ICEBERG},
    {"GHOST_TOWN", "ghost_town", "World_GhostTown", "ADVENTURE_INFO_TITLE_GHOST_TOWN",
     "info_ghost_town.png", "WORLD_NAME_GHOST_TOWN", "King_Zombie", false, "Skull_Collapse",
     A::LV_GHOST_TOWN, A::BONE_GHOST_TOWN, A::KILL_GHOST_TOWN},
    {"MYSTERIOUS_TOWN", "mysterious_town", "World_MysteriousTown",
     "ADVENTURE_INFO_TITLE_MYSTERIOUS_TOWN", "info_mysterious_town.png",
     "WORLD_NAME_MYSTERIOUS_TOWN", "King_Knight", false, "Skull_Gold", A::LV_MYSTERIOUS_TOWN,
     A::BONE_MYSTERIOUS_TOWN, A::KILL_MYSTERIOUS_TOWN},
    {"DESERT", "desert", "World_Desert", "ADVENTURE_INFO_TITLE_DESERT", "info_desert.png",
     "WORLD_NAME_DESERT", "King_Sun", false, "Skull_Sun", A::LV_DESERT, A::BONE_DESERT,
     A::KILL_DESERT},
    {"MOUNTAIN_HUT", "mountain_hut", "World_MountainHut", "ADVENTURE_INFO_TITLE_MOUNTAIN_HUT",
     "info_mountain_hut.png", "WORLD_NAME_MOUNTAIN_HUT", "King_Giant", false, "",
     A::LV_MOUNTAIN_HUT, A::BONE_MOUNTAIN_HUT, A::KILL_MOUNTAIN_HUT},
    {"HELL_SWAMP", "hell_swamp", "World_HellSwamp", "ADVENTURE_INFO_TITLE_HELL_SWAMP",
     "info_hell_swamp.png", "WORLD_NAME_HELL_SWAMP", "King_Devil", false, "Skull_Devil",
     A::LV_HELL_SWAMP, A::BONE_HELL_SWAMP, A::KILL_HELL_SWAMP},
    {"DEVIL_VOLCANO", "devil_volcano", "World_DevilVolcano", "ADVENTURE_INFO_TITLE_DEVIL_VOLCANO",
     "info_devil_volcano.png", "WORLD_NAME_DEVIL_VOLCANO", "King_Skeleton", false, "Skull_King",
     A::LV_DEVIL_VOLCANO, A::BONE_DEVIL_VOLCANO, A::KILL_DEVIL_VOLCANO},
    {"CHERRY_BLOSSOM", "cherry_blossom", "World_CherryBlossom",
     "ADVENTURE_INFO_TITLE_CHERRY_BLOSSOM", "info_cherry_blossom.png", "WORLD_NAME_CHERRY_BLOSSOM",
     "", false, "", A::LV_CHERRY_BLOSSOM, A::BONE_CHERRY_BLOSSOM, A::KILL_CHERRY_BLOSSOM},
    {"LABORATORY", "laboratory", "", "", "", "", "", false, "", A::LV_LABORATORY,
     A::BONE_LABORATORY, kNone},
    {"TREASURE_ISLAND", "treasure_island", "World_TreasureIsland",
     "ADVENTURE_INFO_TITLE_TREASURE_ISLAND", "info_treasure_island.png",
     "WORLD_NAME_TREASURE_ISLAND", "", false, "", A::LV_TREASURE_ISLAND, A::BONE_TREASURE_ISLAND,
     A::KILL_TREASURE_ISLAND},
    {"DINO_ISLAND", "dino_island", "World_DinoIsland", "ADVENTURE_INFO_TITLE_DINO_ISLAND",
     "info_dino_island.png", "WORLD_NAME_DINO_ISLAND", "King_Brachiosaurus", false, "",
     A::LV_DINO_ISLAND, A::BONE_DINO_ISLAND, A::KILL_DINO_ISLAND},
}};

}  // namespace

std::span<const A::World> GlobalAdventureParam::worlds() {
    return kWorlds;
}

const A::World* GlobalAdventureParam::by_map_entry(std::string_view entry) {
    for (const World& w : kWorlds)
        if (w.map_entry == entry) return &w;
    return nullptr;
}

const A::World* GlobalAdventureParam::by_scene(std::string_view scene) {
    if (scene.empty()) return nullptr;
    for (const World& w : kWorlds)
        if (w.scene == scene) return &w;
    return nullptr;
}

}  // namespace bonewild

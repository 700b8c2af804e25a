// The names of the nineteen worlds, each a screen built from its own layout,
// scenes/worlds/<name>.json. No name is contained in another, since a world recognises itself
// by the words in its name.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace bonewild {

inline constexpr std::array<const char*, 19> kWorldNames = {
    "World_Home",         "World_GrandpaHouse",  "World_Jungle",
    "World_LotsOfRocks",  "World_BigTree",       "World_BizarreTown",
    "World_Lighthouse",   "World_CreepyForests", "World_DangerousBridge",
    "World_Iceberg",      "World_GhostTown",     "World_MysteriousTown",
    "World_Desert",       "World_MountainHut",   "World_HellSwamp",
    "World_DevilVolcano", "World_CherryBlossom", "World_TreasureIsland",
    "World_DinoIsland"};

// The world reached by the title screen, the game-over screen and the home menu's exit; the
// only one without a back-home zone, since its house's gate leads home.
inline constexpr std::string_view kHomeWorld = "World_Home";

// The name of a world's layout in the layout library: "worlds/World_Jungle".
inline std::string world_layout(std::string_view world) {
    return "worlds/" + std::string(world);
}

}  // namespace bonewild

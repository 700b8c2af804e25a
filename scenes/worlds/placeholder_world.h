// Until the worlds are built, each world name leads to a plain, empty screen of that name, so
// that every way into a world arrives somewhere.
#pragma once

#include <array>

#include "platform/core/tree.h"

namespace bonewild {

inline constexpr std::array<const char*, 19> kWorldNames = {
    "World_Home",         "World_GrandpaHouse",  "World_Jungle",
    "World_LotsOfRocks",  "World_BigTree",       "World_BizarreTown",
    "World_Lighthouse",   "World_CreepyForests", "World_DangerousBridge",
    "World_Iceberg",      "World_GhostTown",     "World_MysteriousTown",
    "World_Desert",       "World_MountainHut",   "World_HellSwamp",
    "World_DevilVolcano", "World_CherryBlossom", "World_TreasureIsland",
    "World_DinoIsland"};

// Registers the empty screen under every world name that has no screen yet.
void register_placeholder_worlds(platform::Tree& tree);

}  // namespace bonewild

// GlobalAdventureParam: the world catalogue. For each world, the level needed to enter it
// (LV_), the toll in bones (BONE_) and the kills of one visit that summon its king (KILL_),
// and the names by which the other parts know it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace bonewild {

class GlobalAdventureParam {
  public:
    static constexpr std::int64_t LV_HOME = 1, BONE_HOME = 0;
    static constexpr std::int64_t LV_GRANDPAS_HOUSE = 1, BONE_GRANDPAS_HOUSE = 50;
    static constexpr std::int64_t LV_JUNGLE = 1, BONE_JUNGLE = 3, KILL_JUNGLE = 8;
    static constexpr std::int64_t LV_LOTS_OF_ROCKS = 4, BONE_LOTS_OF_ROCKS = 7,
                                  KILL_LOTS_OF_ROCKS = 10;
    static constexpr std::int64_t LV_BIG_TREE = 6, BONE_BIG_TREE = 13, KILL_BIG_TREE = 12;
    static constexpr std::int64_t LV_BIZARRE_TOWN = 9, BONE_BIZARRE_TOWN = 18,
                                  KILL_BIZARRE_TOWN = 14;
    static constexpr std::int64_t LV_LIGHTHOUSE = 12, BONE_LIGHTHOUSE = 22, KILL_LIGHTHOUSE = 16;
    static constexpr std::int64_t LV_CREEPY_FORESTS = 15, BONE_CREEPY_FORESTS = 27,
                                  KILL_CREEPY_FORESTS = 14;
    static constexpr std::int64_t LV_DANGEROUS_BRIDGE = 18, BONE_DANGEROUS_BRIDGE = 34,
                                  KILL_DANGEROUS_BRIDGE = 1;
    static constexpr std::int64_t LV_ICEBERG = 22, BONE_ICEBERG = 38, KILL_ICEBERG = 12;
    static constexpr std::int64_t LV_GHOST_TOWN = 26, BONE_GHOST_TOWN = 25, KILL_GHOST_TOWN = 50;
    static constexpr std::int64_t LV_MYSTERIOUS_TOWN = 30, BONE_MYSTERIOUS_TOWN = 36,
                                  KILL_MYSTERIOUS_TOWN = 10;
    static constexpr std::int64_t LV_DESERT = 33, BONE_DESERT = 42, KILL_DESERT = 13;
    static constexpr std::int64_t LV_MOUNTAIN_HUT = 36, BONE_MOUNTAIN_HUT = 47,
                                  KILL_MOUNTAIN_HUT = 24;
    static constexpr std::int64_t LV_HELL_SWAMP = 40, BONE_HELL_SWAMP = 53, KILL_HELL_SWAMP = 16;
    static constexpr std::int64_t LV_DEVIL_VOLCANO = 46, BONE_DEVIL_VOLCANO = 60,
                                  KILL_DEVIL_VOLCANO = 20;
    static constexpr std::int64_t LV_CHERRY_BLOSSOM = 20, BONE_CHERRY_BLOSSOM = 50,
                                  KILL_CHERRY_BLOSSOM = 0;
    static constexpr std::int64_t LV_LABORATORY = 55, BONE_LABORATORY = 92;
    static constexpr std::int64_t LV_TREASURE_ISLAND = 50, BONE_TREASURE_ISLAND = 1000,
                                  KILL_TREASURE_ISLAND = 0;
    static constexpr std::int64_t LV_DINO_ISLAND = 51, BONE_DINO_ISLAND = 68, KILL_DINO_ISLAND = 20;

    // Where the map pictures lie.
    static constexpr std::string_view kPictureDir = "assets/textures/adventures/";

    // One world. An empty text means the world has none (the laboratory has only a map
    // entry, a level and a toll).
    struct World {
        std::string_view word;        // "JUNGLE", as in LV_JUNGLE
        std::string_view map_entry;   // "jungle", how the adventure map selects it
        std::string_view scene;       // "World_Jungle", the current screen's name inside it
        std::string_view title_key;   // "ADVENTURE_INFO_TITLE_JUNGLE"
        std::string_view picture;     // "info_jungle.png", in kPictureDir
        std::string_view banner_key;  // "WORLD_NAME_JUNGLE"
        std::string_view king;        // "King_Gorilla"
        bool king_at_start;           // placed when the world starts, not summoned
        std::string_view skull;       // what the king leaves on its first defeat
        std::int64_t lv;
        std::int64_t bone;
        std::optional<std::int64_t> kill;  // none: no kill target at all
    };

    // The twenty worlds in catalogue order.
    static std::span<const World> worlds();
    static const World* by_map_entry(std::string_view entry);
    static const World* by_scene(std::string_view scene);
};

}  // namespace bonewild

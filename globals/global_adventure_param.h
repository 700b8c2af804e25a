// GlobalAdventureParam: the world catalogue. For each world, the level needed to enter it
// (LV_), the toll in bones (BONE_) and the kills of one visit that summon its king (KILL_),
// read from the rows of globals/world_catalogue.h, and the names by which the other parts know
// it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "globals/world_catalogue.h"

namespace bonewild {

// Gives the world catalogue two ways in: by name at compile time, through the constants, and by
// value at run time, through worlds(), by_map_entry() and by_scene(). The constants hold no
// numbers of their own, so a changed row reaches both ways at once. They can call world_by_word
// and kill_target because those are defined outside this class: a static constexpr member cannot
// be initialised by a constexpr function of the class still being defined. Everything here is
// static, so no instance is needed.
class GlobalAdventureParam {
  public:
    // The lookup runs in the compiler, so a word that gives no constant expression stops the build
    // instead of failing in play. The word is the constant's name without its prefix, here HOME.
    static constexpr std::int64_t LV_HOME = world_by_word("HOME").lv;
    static constexpr std::int64_t BONE_HOME = world_by_word("HOME").bone;
    // Like HOME, this world has a level and a toll but no KILL_ constant, so code that names one
    // for it does not compile.
    static constexpr std::int64_t LV_GRANDPAS_HOUSE = world_by_word("GRANDPAS_HOUSE").lv;
    static constexpr std::int64_t BONE_GRANDPAS_HOUSE = world_by_word("GRANDPAS_HOUSE").bone;
    static constexpr std::int64_t LV_JUNGLE = world_by_word("JUNGLE").lv;
    static constexpr std::int64_t BONE_JUNGLE = world_by_word("JUNGLE").bone;
    // The kill count comes from kill_target, not from a member of the row that world_by_word
    // gives. Worlds with a KILL_ constant repeat this group of three, and all three must use the
    // same word, or one world would mix in another's numbers.
    static constexpr std::int64_t KILL_JUNGLE = kill_target("JUNGLE");
    static constexpr std::int64_t LV_LOTS_OF_ROCKS = world_by_word("LOTS_OF_ROCKS").lv;
    static constexpr std::int64_t BONE_LOTS_OF_ROCKS = world_by_word("LOTS_OF_ROCKS").bone;
    static constexpr std::int64_t KILL_LOTS_OF_ROCKS = kill_target("LOTS_OF_ROCKS");
    static constexpr std::int64_t LV_BIG_TREE = world_by_word("BIG_TREE").lv;
    static constexpr std::int64_t BONE_BIG_TREE = world_by_word("BIG_TREE").bone;
    static constexpr std::int64_t KILL_BIG_TREE = kill_target("BIG_TREE");
    static constexpr std::int64_t LV_BIZARRE_TOWN = world_by_word("BIZARRE_TOWN").lv;
    static constexpr std::int64_t BONE_BIZARRE_TOWN = world_by_word("BIZARRE_TOWN").bone;
    static constexpr std::int64_t KILL_BIZARRE_TOWN = kill_target("BIZARRE_TOWN");
    static constexpr std::int64_t LV_LIGHTHOUSE = world_by_word("LIGHTHOUSE").lv;
    static constexpr std::int64_t BONE_LIGHTHOUSE = world_by_word("LIGHTHOUSE").bone;
    static constexpr std::int64_t KILL_LIGHTHOUSE = kill_target("LIGHTHOUSE");
    static constexpr std::int64_t LV_CREEPY_FORESTS = world_by_word("CREEPY_FORESTS").lv;
    static constexpr std::int64_t BONE_CREEPY_FORESTS = world_by_word("CREEPY_FORESTS").bone;
    static constexpr std::int64_t KILL_CREEPY_FORESTS = kill_target("CREEPY_FORESTS");
    static constexpr std::int64_t LV_DANGEROUS_BRIDGE = world_by_word("DANGEROUS_BRIDGE").lv;
    static constexpr std::int64_t BONE_DANGEROUS_BRIDGE = world_by_word("DANGEROUS_BRIDGE").bone;
    static constexpr std::int64_t KILL_DANGEROUS_BRIDGE = kill_target("DANGEROUS_BRIDGE");
    static constexpr std::int64_t LV_ICEBERG = world_by_word("ICEBERG").lv;
    static constexpr std::int64_t BONE_ICEBERG = world_by_word("ICEBERG").bone;
    static constexpr std::int64_t KILL_ICEBERG = kill_target("ICEBERG");
    static constexpr std::int64_t LV_GHOST_TOWN = world_by_word("GHOST_TOWN").lv;
    static constexpr std::int64_t BONE_GHOST_TOWN = world_by_word("GHOST_TOWN").bone;
    static constexpr std::int64_t KILL_GHOST_TOWN = kill_target("GHOST_TOWN");
    static constexpr std::int64_t LV_MYSTERIOUS_TOWN = world_by_word("MYSTERIOUS_TOWN").lv;
    static constexpr std::int64_t BONE_MYSTERIOUS_TOWN = world_by_word("MYSTERIOUS_TOWN").bone;
    static constexpr std::int64_t KILL_MYSTERIOUS_TOWN = kill_target("MYSTERIOUS_TOWN");
    static constexpr std::int64_t LV_DESERT = world_by_word("DESERT").lv;
    static constexpr std::int64_t BONE_DESERT = world_by_word("DESERT").bone;
    static constexpr std::int64_t KILL_DESERT = kill_target("DESERT");
    static constexpr std::int64_t LV_MOUNTAIN_HUT = world_by_word("MOUNTAIN_HUT").lv;
    static constexpr std::int64_t BONE_MOUNTAIN_HUT = world_by_word("MOUNTAIN_HUT").bone;
    static constexpr std::int64_t KILL_MOUNTAIN_HUT = kill_target("MOUNTAIN_HUT");
    static constexpr std::int64_t LV_HELL_SWAMP = world_by_word("HELL_SWAMP").lv;
    static constexpr std::int64_t BONE_HELL_SWAMP = world_by_word("HELL_SWAMP").bone;
    static constexpr std::int64_t KILL_HELL_SWAMP = kill_target("HELL_SWAMP");
    static constexpr std::int64_t LV_DEVIL_VOLCANO = world_by_word("DEVIL_VOLCANO").lv;
    static constexpr std::int64_t BONE_DEVIL_VOLCANO = world_by_word("DEVIL_VOLCANO").bone;
    static constexpr std::int64_t KILL_DEVIL_VOLCANO = kill_target("DEVIL_VOLCANO");
    static constexpr std::int64_t LV_CHERRY_BLOSSOM = world_by_word("CHERRY_BLOSSOM").lv;
    static constexpr std::int64_t BONE_CHERRY_BLOSSOM = world_by_word("CHERRY_BLOSSOM").bone;
    static constexpr std::int64_t KILL_CHERRY_BLOSSOM = kill_target("CHERRY_BLOSSOM");
    // The third and last world without a KILL_ constant. It stands between worlds that have one,
    // so the groups cannot be assumed to be of equal size.
    static constexpr std::int64_t LV_LABORATORY = world_by_word("LABORATORY").lv;
    static constexpr std::int64_t BONE_LABORATORY = world_by_word("LABORATORY").bone;
    static constexpr std::int64_t LV_TREASURE_ISLAND = world_by_word("TREASURE_ISLAND").lv;
    static constexpr std::int64_t BONE_TREASURE_ISLAND = world_by_word("TREASURE_ISLAND").bone;
    static constexpr std::int64_t KILL_TREASURE_ISLAND = kill_target("TREASURE_ISLAND");
    // Adding a group here does not add a world: worlds() and both searches see only the
    // catalogue's rows.
    static constexpr std::int64_t LV_DINO_ISLAND = world_by_word("DINO_ISLAND").lv;
    static constexpr std::int64_t BONE_DINO_ISLAND = world_by_word("DINO_ISLAND").bone;
    static constexpr std::int64_t KILL_DINO_ISLAND = kill_target("DINO_ISLAND");

    // Where the map pictures lie.
    static constexpr std::string_view kPictureDir = "assets/textures/adventures/";

    using World = WorldRow;

    // The twenty worlds in catalogue order.
    static std::span<const World> worlds();
    // Matches the whole entry, case included; if two rows shared an entry, the earlier would win.
    // The pointer leads to the catalogue's own row, so the caller must not free it, and it is null
    // when nothing matches.
    static const World* by_map_entry(std::string_view entry);
    // Works like by_map_entry on the scene name, except that an empty name gives null without a
    // search.
    static const World* by_scene(std::string_view scene);
};

}  // namespace bonewild

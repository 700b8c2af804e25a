// The weapon and world catalogues, as the shop and the adventure map read them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "globals/global_adventure_param.h"
#include "globals/global_item_param.h"

using bonewild::GlobalAdventureParam;
using bonewild::GlobalItemParam;
using A = bonewild::GlobalAdventureParam;

namespace {

// Counts the kinds whose level has been reached; a kind is on sale at exactly its own level.
std::size_t kinds_for_sale(std::int64_t lv) {
    const auto c = GlobalItemParam::catalogue();
    return static_cast<std::size_t>(
        std::count_if(c.begin(), c.end(), [&](const auto& k) { return lv >= k.lv; }));
}

// Both limits are inclusive and both must be met.
bool can_enter(const A::World& w, std::int64_t lv, std::int64_t bones) {
    return lv >= w.lv && bones >= w.bone;
}

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF, which a plain char can hold.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

TEST(GlobalItemParam, TheShopSellsByLevelInCatalogueOrder) {
    // Tries both sides of a threshold: the second kind appears at exactly level 5, and below, the
    // last at exactly 56.
    EXPECT_EQ(kinds_for_sale(4), 1u);
    EXPECT_EQ(kinds_for_sale(5), 2u);
    EXPECT_EQ(kinds_for_sale(55), 13u);
    EXPECT_EQ(kinds_for_sale(56), 14u);
    const auto c = GlobalItemParam::catalogue();
    // Has to stop the test on a wrong size, since front, back and the indexes 2 and 11 are read
    // next.
    ASSERT_EQ(c.size(), 14u);
    EXPECT_EQ(c.front().type_name, "Item_Club");
    EXPECT_EQ(c.back().type_name, "Item_Cosmos");
    EXPECT_EQ(c[2].picture_word, "bow_and_arrow");
    EXPECT_EQ(c[11].picture_word, "magic_wand");
    EXPECT_EQ(GlobalItemParam::HP_RIFLE, 1900);
    EXPECT_EQ(GlobalItemParam::HP_COSMOS, 100);
    EXPECT_EQ(GlobalItemParam::PRICE_COSMOS, 800);
}

TEST(GlobalItemParam, APieceIsKnownByTheTypeNameInItsInstanceName) {
    const auto c = GlobalItemParam::catalogue();
    for (const auto& a : c)
        for (const auto& b : c)
            if (&a != &b) {
                // If one type name held another, a piece's name could fit two kinds. The loops try
                // each pair both ways, 14 * 13 = 182 checks, leaving out a kind against itself by
                // comparing addresses.
                EXPECT_EQ(a.type_name.find(b.type_name), std::string_view::npos) << a.type_name;
            }
    // Checked for null first, because the next line reads through the same result.
    ASSERT_NE(GlobalItemParam::kind_of("Item_Knife_959_3"), nullptr);
    EXPECT_EQ(GlobalItemParam::kind_of("Item_Knife_959_3")->hp, GlobalItemParam::HP_KNIFE);
    EXPECT_EQ(GlobalItemParam::kind_of("Item_Laser")->price, 560);
    EXPECT_EQ(GlobalItemParam::kind_of("Skull_Kong"), nullptr);
    EXPECT_EQ(GlobalItemParam::kind_of(""), nullptr);
}

TEST(GlobalAdventureParam, EntryRequirementsFromANewGameAndBeyond) {
    // Returns a copy of the row, and reads through the pointer at once, so the entries named below
    // must be in the catalogue.
    auto world = [](std::string_view entry) { return *GlobalAdventureParam::by_map_entry(entry); };
    EXPECT_TRUE(can_enter(world("home"), 1, 10));
    EXPECT_TRUE(can_enter(world("jungle"), 1, 10));
    // Shows that level 1 is enough here, so the refusal on the next line comes from the bones
    // alone. The pair for lots_of_rocks does the reverse: 10 bones suffice and the level refuses.
    EXPECT_TRUE(1 >= world("grandpas_house").lv);
    EXPECT_FALSE(can_enter(world("grandpas_house"), 1, 10));
    EXPECT_TRUE(10 >= world("lots_of_rocks").bone);
    EXPECT_FALSE(can_enter(world("lots_of_rocks"), 1, 10));
    // Pins the jungle's bones at 3, leaving 7 of the 10.
    EXPECT_EQ(10 - world("jungle").bone, 7);
    EXPECT_TRUE(can_enter(world("cherry_blossom"), 20, 50));
    EXPECT_FALSE(can_enter(world("iceberg"), 20, 50));
    // Refused at level 99 with 999 bones but open at level 50 with 1000, so the world asks for
    // exactly 1000 bones.
    EXPECT_FALSE(can_enter(world("treasure_island"), 99, 999));
    EXPECT_TRUE(can_enter(world("treasure_island"), 50, 1000));
}

TEST(GlobalAdventureParam, KillTargetsAreAbsentWhereAWorldHasNone) {
    EXPECT_EQ(GlobalAdventureParam::by_scene("World_GhostTown")->kill, 50);
    EXPECT_EQ(GlobalAdventureParam::by_scene("World_MountainHut")->kill, 24);
    EXPECT_EQ(GlobalAdventureParam::by_scene("World_Jungle")->kill, A::KILL_JUNGLE);
    EXPECT_EQ(GlobalAdventureParam::by_scene("World_DangerousBridge")->kill, 1);
    // The target is an optional, and one that holds 0 differs from an empty one: this world has a
    // target of 0, while the three entries in the loop below have none.
    EXPECT_EQ(GlobalAdventureParam::by_scene("World_CherryBlossom")->kill, 0);
    EXPECT_EQ(GlobalAdventureParam::by_scene("World_TreasureIsland")->kill, 0);
    for (const char* entry : {"home", "grandpas_house", "laboratory"})
        EXPECT_FALSE(GlobalAdventureParam::by_map_entry(entry)->kill.has_value()) << entry;
}

TEST(GlobalAdventureParam, NamesFollowTheWordButForTheTwoExceptions) {
    const auto worlds = GlobalAdventureParam::worlds();
    // The nineteen worlds with a screen, and the laboratory, which has a map entry but no scene.
    ASSERT_EQ(worlds.size(), 20u);
    for (const auto& w : worlds) {
        // Adds the world's word to the message of any failure in this pass of the loop.
        SCOPED_TRACE(std::string(w.word));
        EXPECT_EQ(w.map_entry, lower(w.word));
        // The laboratory's empty texts would fail the checks that follow; only its map entry obeys
        // the rule.
        if (w.word == "LABORATORY") continue;
        EXPECT_EQ(w.title_key, "ADVENTURE_INFO_TITLE_" + std::string(w.word));
        EXPECT_EQ(w.banner_key, "WORLD_NAME_" + std::string(w.word));
        if (w.word != "HOME") {
            EXPECT_EQ(w.picture, "info_" + std::string(w.map_entry) + ".png");
        }
        EXPECT_EQ(w.scene.substr(0, 6), "World_");
        // Compares addresses: the lookup must give back this very row, not an equal copy or
        // another world whose scene also matches.
        EXPECT_EQ(GlobalAdventureParam::by_scene(w.scene), &w);
    }
    EXPECT_EQ(GlobalAdventureParam::by_map_entry("home")->picture, "info_hometown.png");
    EXPECT_EQ(GlobalAdventureParam::by_map_entry("grandpas_house")->scene, "World_GrandpaHouse");
    const auto& lab = *GlobalAdventureParam::by_map_entry("laboratory");
    EXPECT_TRUE(lab.scene.empty() && lab.title_key.empty() && lab.picture.empty() &&
                lab.king.empty());
    // The laboratory's own scene is empty, yet looking up an empty name must not find it.
    EXPECT_EQ(GlobalAdventureParam::by_scene(""), nullptr);
    EXPECT_EQ(GlobalAdventureParam::by_map_entry("grandpas_house")->king, "King_Grandpa");
    EXPECT_TRUE(GlobalAdventureParam::by_map_entry("dangerous_bridge")->king_at_start);
    EXPECT_EQ(GlobalAdventureParam::by_map_entry("iceberg")->skull, "Skull_Metal");
    EXPECT_EQ(GlobalAdventureParam::by_map_entry("mountain_hut")->skull, "");
}

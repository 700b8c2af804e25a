// What the autoplay buys, wears and enters, from a record alone.
#include "scenes/devtools/autoplay/autoplay_choices.h"

#include <gtest/gtest.h>

#include "globals/weapon_catalogue.h"
#include "globals/world_catalogue.h"

namespace {

// A fresh UserData with just these fields set; the rest keep their defaults. The pieces are owned
// but not worn, since equip_item is left alone, and each gets the same two numbers, 10 and 10.
bonewild::UserData record(std::int64_t lv, std::int64_t bones, std::vector<std::string> skulls = {},
                          std::vector<std::string> pieces = {}) {
    bonewild::UserData d;
    d.lv = lv;
    d.bone_point = bones;
    d.skulls = std::move(skulls);
    for (auto& p : pieces) d.items.push_back({p, 10, 10});
    return d;
}

// A negative kind means nothing to buy. It is tested before the cast, because -1 as a size_t would
// index far past the end of the catalogue.
std::string kind_name(int k) {
    return k < 0 ? "none"
                 : std::string(bonewild::kWeaponCatalogue[static_cast<std::size_t>(k)].type_name);
}

TEST(AutoplayChoices, ItBuysTheBestKindItsLevelAndBonesAllowAboveWhatItOwns) {
    struct Case {
        const char* what;
        bonewild::UserData d;
        std::int64_t reserve;
        const char* want;
    };
    // The reserve comes off the purse before prices are compared: 7 bones with 3 kept back leave
    // 4, the same sum that is too poor for a club in the case above it. Level and bones both have
    // to suffice: 100 bones at level 4 still buy the club, not the knife.
    const Case cases[] = {
        {"a new game", record(1, 10), 0, "Item_Club"},
        {"too poor", record(1, 4), 0, "none"},
        {"the toll kept back", record(1, 7), 3, "none"},
        {"the knife from level 5", record(5, 20), 0, "Item_Knife"},
        {"not before its level", record(4, 100), 0, "Item_Club"},
        {"the club is owned", record(1, 10, {}, {"Item_Club_1"}), 0, "none"},
        {"a better kind than owned", record(10, 40, {}, {"Item_Club_1"}), 0, "Item_BowAndArrow"},
        {"never a worse kind", record(10, 40, {}, {"Item_Pistol_1"}), 0, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kind_name(bonewild::kind_to_buy(c.d, c.reserve)), c.want) << c.what;
}

TEST(AutoplayChoices, TheSkullWornIsTheOneThatHitsHardestWithTheWeaponWorn) {
    // With no skull owned the answer is an empty name.
    EXPECT_EQ(bonewild::best_skull(record(1, 0)), "");
    // Kong adds 4 to each blow, Rabbit 2 but a tenth of a second quicker: Kong wins.
    EXPECT_EQ(bonewild::best_skull(record(1, 0, {"Skull_Rabbit", "Skull_Kong"})), "Skull_Kong");
    // Collapse's 50 more a blow outweighs its slower period.
    EXPECT_EQ(bonewild::best_skull(record(1, 0, {"Skull_Kong", "Skull_Collapse"})),
              "Skull_Collapse");
}

TEST(AutoplayChoices, ItEntersTheNextKingsWorldElseEarnsItsTollInABeatenOne) {
    struct Case {
        const char* what;
        bonewild::UserData d;
        const char* want;  // a scene, or "none"
    };
    // The beaten worlds are read from the skulls owned. With Skull_Kong at level 4, 50 bones open
    // World_LotsOfRocks, while 5 bones send it back to the jungle.
    const Case cases[] = {
        {"a new game", record(1, 5), "World_Jungle"},
        {"no bones for the jungle's toll", record(1, 2), "none"},
        {"the jungle beaten", record(4, 50, {"Skull_Kong"}), "World_LotsOfRocks"},
        {"the next toll lacking", record(4, 5, {"Skull_Kong"}), "World_Jungle"},
        {"the next world's level lacking", record(5, 50, {"Skull_Kong", "Skull_Rabbit"}),
         "World_LotsOfRocks"},
    };
    for (const Case& c : cases) {
        const bonewild::WorldRow* w = bonewild::world_to_enter(c.d);
        // A null row means that no world can be entered, so it is turned into "none" before its
        // scene is read.
        EXPECT_EQ(w ? std::string(w->scene) : "none", c.want) << c.what;
    }
}

}  // namespace

// The adventure map's flags at a glance: each world's level beside its flag, a locked flag
// while the level or the toll is lacking, and the skull of a beaten king; as the dump reads
// them from what shows.
#include "tests/scenes/screen_driver.h"

#include <map>

#include "globals/global_adventure_param.h"
#include "scenes/Adventure.h"
#include "scenes/devtools/menu_script.h"

using bonewild::Adventure;
using bonewild::GlobalAdventureParam;
using bonewild::testing::ScreenDriver;

namespace {

struct FlagMap : ScreenDriver {
    explicit FlagMap(const std::string& save) : ScreenDriver(false) {
        dir.write(bonewild::GlobalData::kFileName, save);
        build();
        start("Adventure");
    }
    nlohmann::json entries() { return bonewild::menu_dump(*screen())["adventure"]["entries"]; }
    // entry -> state word, for every flag.
    std::map<std::string, std::string> states() {
        std::map<std::string, std::string> out;
        for (const auto& e : entries()) out[e["entry"]] = e["state"];
        return out;
    }
};

// What a player at (level, bones) owning `skulls` should see on every flag, from the catalogue.
std::map<std::string, std::string> expected(std::int64_t lv, std::int64_t bones,
                                            const std::map<std::string, bool>& beaten) {
    std::map<std::string, std::string> out;
    for (const auto& w : GlobalAdventureParam::worlds()) {
        const std::string entry(w.map_entry);
        const bool open = lv >= w.lv && bones >= w.bone;
        out[entry] = !open ? "locked" : beaten.count(entry) ? "beaten" : "open";
    }
    return out;
}

}  // namespace

// Every flag, in catalogue order, names its world's level; a new game's record (level 1, no
// bones file) opens only the free home world, and the states follow level and toll alike.
TEST(MapFlags, StatesFollowTheLevelAndTheTollAndEachFlagShowsItsLevel) {
    struct Case {
        const char* save;
        std::int64_t lv, bones;
    };
    const Case cases[] = {
        {"", 1, 10},                                     // a new game: 10 bones to start with
        {R"({"lv": 1, "bone_point": 0})", 1, 0},         // only home, free
        {R"({"lv": 20, "bone_point": 50})", 20, 50},     // a levelled record
        {R"({"lv": 21, "bone_point": 37})", 21, 37},     // the iceberg's level met, not its toll
        {R"({"lv": 99, "bone_point": 5000})", 99, 5000}  // everything open
    };
    for (const Case& c : cases) {
        FlagMap g(c.save);
        EXPECT_EQ(g.record().lv, c.lv) << c.save;
        EXPECT_EQ(g.record().bone_point, c.bones) << c.save;
        EXPECT_EQ(g.states(), expected(c.lv, c.bones, {})) << c.save;
        const nlohmann::json entries = g.entries();
        ASSERT_EQ(entries.size(), GlobalAdventureParam::worlds().size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto& w = GlobalAdventureParam::worlds()[i];
            EXPECT_EQ(entries[i]["entry"], w.map_entry);
            EXPECT_EQ(entries[i]["lv"], w.lv) << w.map_entry;
            EXPECT_EQ(entries[i]["skull"], false) << w.map_entry;
            EXPECT_TRUE(g.shown(std::string(Adventure::kWorldButtons[i].element) + "/Lv"));
        }
    }
}

// A king's skull marks its world beaten: a summoned king's (the gorilla's), a king standing from
// the start (the dragon's) and one only the world's layout places (the treasure island's chest).
// A beaten world whose toll is lacking stays locked and still shows the skull.
TEST(MapFlags, AnOwnedSkullMarksItsKingsWorldBeaten) {
    FlagMap g(R"({"lv": 20, "bone_point": 100,
                  "skulls": ["Skull_Kong", "Skull_Dragon", "Skull_Smile"]})");
    EXPECT_EQ(g.states(), expected(20, 100, {{"jungle", true}, {"dangerous_bridge", true}}));
    std::map<std::string, bool> skulls;
    for (const auto& e : g.entries()) skulls[e["entry"]] = e["skull"];
    EXPECT_TRUE(skulls["jungle"]);
    EXPECT_TRUE(skulls["dangerous_bridge"]);
    EXPECT_TRUE(skulls["treasure_island"]) << "the chest stands in the treasure island's layout";
    EXPECT_EQ(g.states()["treasure_island"], "locked");
    EXPECT_FALSE(skulls["home"]);
    EXPECT_FALSE(skulls["lots_of_rocks"]);
    EXPECT_EQ(g.el<platform::Picture>("Btn_World_Jungle/Skull")->picture(),
              "textures/homes/skull_skull_kong.png");

    FlagMap rich(R"({"lv": 50, "bone_point": 1000, "skulls": ["Skull_Smile"]})");
    EXPECT_EQ(rich.states()["treasure_island"], "beaten");
    EXPECT_EQ(rich.states()["jungle"], "open");
}

// The look changes, not the press: a locked flag still opens its world's panel, which says
// what is lacking, and Go there stays refused.
TEST(MapFlags, ALockedFlagStillOpensItsPanel) {
    FlagMap g(R"({"lv": 1, "bone_point": 10})");
    EXPECT_EQ(g.el<platform::Button>("Btn_World_LotsOfRocks")->picture(),
              Adventure::kLockedFlagPicture);
    EXPECT_EQ(g.el<platform::Button>("Btn_World_Jungle")->picture(), Adventure::kFlagPicture);
    g.press("Btn_World_LotsOfRocks");
    EXPECT_TRUE(g.shown("Panel"));
    EXPECT_TRUE(g.shown("Panel/NotEnough_Lv"));
    g.press("Panel/Btn_Go");
    EXPECT_EQ(g.screen_name(), "Adventure");
}

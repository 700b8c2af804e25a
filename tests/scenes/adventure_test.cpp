// The adventure map: the information of each world, the requirement test, and Go.
#include "tests/scenes/screen_driver.h"

#include "globals/global_adventure_param.h"
#include "scenes/Adventure.h"

using bonewild::Adventure;
using bonewild::GlobalAdventureParam;
using bonewild::testing::ScreenDriver;

namespace {

struct MapScreen : ScreenDriver {
    MapScreen(std::int64_t lv, std::int64_t bones) : ScreenDriver(false) {
        dir.write(
            bonewild::GlobalData::kFileName,
            "{\"lv\": " + std::to_string(lv) + ", \"bone_point\": " + std::to_string(bones) + "}");
        build();
        start("Adventure");
    }
    Adventure& map() { return dynamic_cast<Adventure&>(*screen()); }
    std::string key(const std::string& path) { return el<platform::Label>(path)->key(); }
    std::string text(const std::string& path) { return el<platform::Label>(path)->text(); }
    double go_alpha() { return el("Panel/Btn_Go")->modulate().a; }
    // Opens the entry's panel through its button.
    void open(std::string_view entry) {
        for (const auto& b : Adventure::kWorldButtons)
            if (b.map_entry == entry) press(std::string(b.element));
    }
};

}  // namespace

// Every button opens its world's own information, with a click.
TEST(AdventureMap, EachButtonOpensItsWorldsInformation) {
    MapScreen g(1, 10);
    ASSERT_EQ(std::size(Adventure::kWorldButtons), GlobalAdventureParam::worlds().size());
    std::size_t clicks = 0;
    for (std::size_t i = 0; i < std::size(Adventure::kWorldButtons); ++i) {
        const auto& b = Adventure::kWorldButtons[i];
        const auto& w = GlobalAdventureParam::worlds()[i];
        ASSERT_EQ(b.map_entry, w.map_entry) << "catalogue order";
        EXPECT_FALSE(g.shown("Panel"));
        g.press(std::string(b.element));
        EXPECT_EQ(g.audio().count("Sound_Click_1"), ++clicks) << b.element;
        EXPECT_TRUE(g.shown("Panel")) << b.element;
        EXPECT_TRUE(g.shown("InfoBg")) << b.element;
        EXPECT_EQ(g.map().info_type, w.map_entry);
        EXPECT_EQ(g.key("Panel/Title"), w.title_key) << b.element;
        EXPECT_EQ(g.el<platform::Picture>("Panel/Image")->picture(),
                  w.picture.empty() ? "" : "textures/adventures/" + std::string(w.picture));
        EXPECT_EQ(g.text("Panel/LvNum"), std::to_string(w.lv)) << b.element;
        EXPECT_EQ(g.text("Panel/BoneNum"), std::to_string(w.bone)) << b.element;
        g.press("InfoBg");
        EXPECT_FALSE(g.shown("Panel")) << b.element;
        EXPECT_EQ(g.map().info_type, std::nullopt);
        EXPECT_EQ(g.audio().count("Sound_Click_1"), clicks) << "the dim area is silent";
    }
}

// (level, bones, entry) → the marks, Go's look, and where Go leads with the bones left. Go
// sounds every time; nothing is ever written.
TEST(AdventureMap, GoEntersOnlyWhenTheLevelAndTheTollAreMetAndPaysTheToll) {
    struct Case {
        std::int64_t lv, bones;
        const char* entry;
        bool lv_short, bones_short;
        const char* screen;
        std::int64_t bones_left;
    };
    const Case cases[] = {
        {4, 7, "lots_of_rocks", false, false, "World_LotsOfRocks", 0},
        {3, 100, "lots_of_rocks", true, false, "Adventure", 100},
        {10, 6, "lots_of_rocks", false, true, "Adventure", 6},
        {1, 0, "home", false, false, "World_Home", 0},
        {1, 10, "home", false, false, "World_Home", 10},
        {1, 10, "grandpas_house", false, true, "Adventure", 10},
        {1, 10, "jungle", false, false, "World_Jungle", 7},
        {20, 50, "cherry_blossom", false, false, "World_CherryBlossom", 0},
        {20, 50, "iceberg", true, false, "Adventure", 50},
        {50, 1000, "treasure_island", false, false, "World_TreasureIsland", 0},
        {99, 999, "treasure_island", false, true, "Adventure", 999},
        {55, 92, "laboratory", false, false, "Adventure", 92},
        {54, 91, "laboratory", true, true, "Adventure", 91},
    };
    // One game for every case: each starts the map anew on the case's record.
    MapScreen g(1, 10);
    const std::string before = g.save_file();
    for (const Case& c : cases) {
        const std::string what = std::string(c.entry) + " at level " + std::to_string(c.lv) +
                                 " with " + std::to_string(c.bones);
        g.record().lv = c.lv;
        g.record().bone_point = c.bones;
        g.tree().change_screen("Adventure");
        g.step();
        g.log().clear();
        const auto sounds = g.audio().count("Sound_Startup");
        g.open(c.entry);
        EXPECT_EQ(g.shown("Panel/NotEnough_Lv"), c.lv_short) << what;
        EXPECT_EQ(g.shown("Panel/NotEnough_Bones"), c.bones_short) << what;
        EXPECT_EQ(g.go_alpha(), c.lv_short || c.bones_short ? 0.5 : 1.0) << what;
        g.press("Panel/Btn_Go");
        EXPECT_EQ(g.audio().count("Sound_Startup"), sounds + 1) << what;
        EXPECT_EQ(g.screen_name(), c.screen) << what;
        EXPECT_EQ(g.record().bone_point, c.bones_left) << what;
        if (g.screen_name() == "Adventure") {
            EXPECT_TRUE(g.shown("Panel")) << what;
        }
        const bool lab_entered = std::string(c.entry) == "laboratory" && !c.lv_short;
        EXPECT_EQ(g.log().contains("go laboratory"), lab_entered) << what;
    }
    EXPECT_EQ(g.save_file(), before);
    EXPECT_EQ(g.ctx->data().writes(), 0u);
}

// The laboratory has no title or picture; its panel shows its own level and toll, blank
// where it has nothing, whatever was open before.
TEST(AdventureMap, TheLaboratoryShowsItsOwnLevelAndTollAndNoOtherWorldsTitle) {
    MapScreen g(1, 10);
    g.open("jungle");
    g.press("InfoBg");
    g.open("laboratory");
    EXPECT_EQ(g.key("Panel/Title"), "");
    EXPECT_EQ(g.el<platform::Picture>("Panel/Image")->picture(), "");
    EXPECT_EQ(g.text("Panel/LvNum"), "55");
    EXPECT_EQ(g.text("Panel/BoneNum"), "92");
    EXPECT_TRUE(g.shown("Panel/NotEnough_Lv"));
    EXPECT_TRUE(g.shown("Panel/NotEnough_Bones"));
}

// A toll is paid once, for a switch that happens: two Go presses heard in one frame pay once,
// and a Back pressed after them does not undo the entry.
TEST(AdventureMap, GoPaysTheTollOnceForASwitchThatHappens) {
    MapScreen g(1, 10);
    g.open("jungle");
    for (const char* path : {"Panel/Btn_Go", "Panel/Btn_Go"}) {
        const auto at = platform::touch_point(*g.el(path));
        ASSERT_TRUE(at);
        g.tree().push_input({platform::InputEvent::Kind::TouchPress, *at});
    }
    g.step();
    EXPECT_EQ(g.screen_name(), "World_Jungle");
    EXPECT_EQ(g.record().bone_point, 7);

    MapScreen h(1, 10);
    h.open("jungle");
    h.map()._on_Btn_Go_gui_input();
    h.map()._on_Btn_Go_gui_input();
    h.map()._on_Btn_Back_gui_input();
    h.step();
    EXPECT_EQ(h.screen_name(), "World_Jungle");
    EXPECT_EQ(h.record().bone_point, 7);
}

// A switch the tree refuses takes no toll and leaves the panel open.
TEST(AdventureMap, ARefusedSwitchTakesNoToll) {
    MapScreen g(1, 10);
    g.tree().register_screen("World_Jungle", {});  // the world is not there to enter
    g.open("jungle");
    g.press("Panel/Btn_Go");
    EXPECT_EQ(g.screen_name(), "Adventure");
    EXPECT_EQ(g.record().bone_point, 10);
    EXPECT_TRUE(g.shown("Panel"));
    EXPECT_TRUE(g.log().contains("Unknown screen 'World_Jungle'"));
    // Another world can still be entered.
    g.press("InfoBg");
    g.open("home");
    g.press("Panel/Btn_Go");
    EXPECT_EQ(g.screen_name(), "World_Home");
}

TEST(AdventureMap, BackClicksAndReturnsHomeWithoutChangingTheRecord) {
    MapScreen g(12, 34);
    const auto before = g.record();
    g.press("Btn_Back");
    EXPECT_EQ(g.screen_name(), "Home");
    EXPECT_EQ(g.audio().count("Sound_Click_1"), 1u);
    auto after = g.record();
    after.hp = before.hp;  // the home screen heals
    EXPECT_EQ(after, before);
    EXPECT_EQ(g.ctx->data().writes(), 0u);
}

// The music follows the screens: the title and home loop the home track, a world its
// family's, the other menus keep what plays, and the music stands still with the world.
#include <gtest/gtest.h>

#include "scenes/screen_music.h"
#include "scenes/worlds/world_names.h"
#include "tests/scenes/screen_driver.h"

using bonewild::testing::ScreenDriver;

namespace {

// An empty answer means the screen has no track of its own, so a name added to kWorldNames without
// a family fails here, and the message names that world.
TEST(ScreenMusic, EveryWorldHasAFamilyAndTheOtherMenusKeepTheTrackPlaying) {
    for (const char* world : bonewild::kWorldNames)
        EXPECT_FALSE(bonewild::music_of_screen(world).empty()) << world;
    EXPECT_EQ(bonewild::music_of_screen("Start"), bonewild::kHomeTrack);
    EXPECT_EQ(bonewild::music_of_screen("Home"), bonewild::kHomeTrack);
    for (const char* menu : {"Option", "Adventure", "GameOver", ""})
        EXPECT_TRUE(bonewild::music_of_screen(menu).empty()) << menu;
}

// Passing false puts off the build, because the save file has to be on disk before build() runs.
// start() and one step() then leave the game on the title, where the tests begin.
struct Game : ScreenDriver {
    Game() : ScreenDriver(false) {
        dir.write(bonewild::GlobalData::kFileName, R"({"lv": 2, "bone_point": 12, "kept": true})");
        build();
        start();
        step();
    }
};

TEST(ScreenMusic, TheTitleAndHomePlayTheHomeTrackAndTheMapLeadsToTheWorldsOwn) {
    Game g;
    EXPECT_EQ(g.audio().music(), bonewild::kHomeTrack);
    g.press("Start");
    ASSERT_EQ(g.screen_name(), "World_Home");
    // change_screen() is followed by a step() by hand, whereas press() steps a frame itself
    // through touch().
    g.tree().change_screen("Home");
    g.step();
    g.press("Adventure");
    g.press("ConfirmPopup/Btn_Ok");
    ASSERT_EQ(g.screen_name(), "Adventure");
    g.press("Btn_World_Jungle");
    g.press("Panel/Btn_Go");
    ASSERT_EQ(g.screen_name(), "World_Jungle");
    EXPECT_EQ(g.audio().music(), bonewild::kGrassTrack);
    // One start per change of track: the title, the home world and the home menu share one.
    const std::vector<std::string> heard{std::string(bonewild::kHomeTrack),
                                         std::string(bonewild::kGrassTrack)};
    EXPECT_EQ(g.audio().music_started(), heard);
}

TEST(ScreenMusic, EachFamilyOfWorldsHasItsTrackAndAMenuKeepsIt) {
    struct Case {
        const char* world;
        std::string_view track;
    };
    const Case cases[] = {
        {"World_Iceberg", bonewild::kSnowTrack},
        {"World_Desert", bonewild::kSandTrack},
        {"World_GhostTown", bonewild::kTownTrack},
        {"World_DevilVolcano", bonewild::kSwampLavaTrack},
        {"World_HellSwamp", bonewild::kSwampLavaTrack},
        {"World_DinoIsland", bonewild::kIslandsTrack},
        {"World_CherryBlossom", bonewild::kGrassTrack},
        {"World_Home", bonewild::kHomeTrack},
    };
    Game g;
    for (const Case& c : cases) {
        g.tree().change_screen(c.world);
        g.step();
        EXPECT_EQ(g.audio().music(), c.track) << c.world;
        // Option has no track, so the world's music plays on into the next case. When that case
        // has another track, its first check passes only if the new world changed the music; the
        // two kSwampLavaTrack worlds follow one another and so show no change between them.
        g.tree().change_screen("Option");
        g.step();
        EXPECT_EQ(g.audio().music(), c.track) << "the options keep " << c.world << "'s track";
    }
}

TEST(ScreenMusic, AWorldHeldStillByAPopupHoldsTheMusicAndTheNextScreenLetsItGo) {
    Game g;
    g.press("Start");
    ASSERT_EQ(g.screen_name(), "World_Home");
    EXPECT_FALSE(g.audio().music_paused());
    g.press("HUD/EquipBtn");
    ASSERT_TRUE(g.tree().paused());
    EXPECT_TRUE(g.audio().music_paused());
    // The popup is left open here, so it is the change of screen, not a closing popup, that lets
    // the music go on.
    g.tree().change_screen("Home");
    g.step();
    EXPECT_FALSE(g.audio().music_paused());
}

}  // namespace

// The title screen, the game-over screen, and the first screen after start-up.
#include "tests/scenes/screen_driver.h"

#include "scenes/worlds/world_names.h"

using bonewild::testing::ScreenDriver;

// These tests drive screens through a headless driver, by presses, touches and stepped frames, and
// check the screen name, the sounds started, the player's record and the save file. A test that
// needs its own save writes it before building the game; the others start from the driver's
// default set-up.
TEST(StartScreen, IsTheFirstScreenAndStartAlwaysEntersTheHomeWorldWithAClick) {
    // A new game and an advanced one alike.
    for (const char* save :
         {"", R"({"lv": 60, "bone_point": 900, "skulls": ["Skull_Kong"], "hp": 3})"}) {
        // Passing false leaves the build to the test, so the save is in place before the game is
        // built.
        ScreenDriver g(false);
        if (*save) g.dir.write("game-data.json", save);
        g.build();
        g.start();
        ASSERT_EQ(g.screen_name(), "Start");
        g.press("Start");
        EXPECT_EQ(g.screen_name(), "World_Home") << save;
        EXPECT_EQ(g.audio().started(), (std::vector<std::string>{"Sound_Click_1"}));
    }
}

TEST(StartScreen, OptionClicksAndOpensTheOptionsScreenAndBackReturns) {
    ScreenDriver g;
    g.start();
    g.press("Option");
    EXPECT_EQ(g.screen_name(), "Option");
    EXPECT_EQ(g.audio().count("Sound_Click_1"), 1u);
    g.press("BackBtn");
    EXPECT_EQ(g.screen_name(), "Start");
    EXPECT_EQ(g.audio().count("Sound_Click_1"), 1u);  // the options screen's back button is silent
}

TEST(GameOverScreen,
     PlaysItsSoundAndAfterTwoPointFourSecondsReturnsHomeWithFullHitPointsWritingNothing) {
    ScreenDriver g(false);
    const std::string save = R"({"hp": 40, "lv": 3})";
    g.dir.write("game-data.json", save);
    g.build();
    g.start("GameOver");
    EXPECT_EQ(g.audio().started(), (std::vector<std::string>{"Sound_GameOver"}));
    EXPECT_EQ(g.record().hp, 40);
    // It takes no touches, and the wait cannot be skipped.
    g.touch(320, 180);
    g.touch(10, 10);
    // This stops three frames short, at 2.35 s; the three frames stepped below complete the 2.4 s.
    g.step_seconds(2.4 - 3.0 / 60);
    EXPECT_EQ(g.screen_name(), "GameOver");
    EXPECT_EQ(g.record().hp, 40);
    g.step(3);
    EXPECT_EQ(g.screen_name(), "World_Home");
    EXPECT_EQ(g.record().hp, g.record().max_hp);
    // The refill to full hit points stays in memory: the file still holds 40.
    EXPECT_EQ(g.save_file(), save);
    EXPECT_EQ(g.audio().started().size(), 1u);
}

TEST(WorldScreens, EveryWorldNameReachesAScreenOfThatName) {
    ScreenDriver g;
    g.start();
    for (const char* name : bonewild::kWorldNames) {
        ASSERT_TRUE(g.tree().change_screen(name)) << name;
        // The new screen's name is read only after a frame has run.
        g.step();
        EXPECT_EQ(g.screen_name(), name);
    }
}

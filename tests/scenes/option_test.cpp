// The options screen: review prompt, other game, reset behind its confirmation, and silence.
#include "tests/scenes/screen_driver.h"

#include <filesystem>

#include "globals/config.h"
#include "scenes/Option.h"
#include "tests/support/file_size_limit.h"

using bonewild::testing::ScreenDriver;

namespace {

// Differs from a new game in the fields the reset test reads back: lv 12 becomes 1, bone_point 500
// becomes 10, and both lists become empty. Other tests compare the save file with this text
// character by character, so its spacing and line breaks count too.
const char* kAdvanced = R"({"isReviewed": true, "lv": 12, "xp": 50, "hp": 30, "bone_point": 500,
  "skulls": ["Skull_Kong", "Skull_Cat"], "items": [{"name": "Item_Club_1_2", "hp": 3, "max_hp": 280}],
  "equip_skull": "Skull_Cat", "equip_item": "Item_Club_1_2", "age": 4})";

struct OptionScreen : ScreenDriver {
    // The save and the platform name are put in place before make_game, so the game is built with
    // them. A null save writes no file, and a null platform keeps the one test_options gives.
    explicit OptionScreen(const char* save = kAdvanced, const char* platform = nullptr)
        : ScreenDriver(false) {
        if (save) dir.write("game-data.json", save);
        platform::Options o = bonewild::testing::test_options(dir.path(), seed);
        if (platform) o.platform = platform;
        ctx = bonewild::testing::make_game(o);
        start("Option");
    }
    // Call it only while the options screen is up: the cast gives null for any other screen.
    bonewild::Option& option() { return *dynamic_cast<bonewild::Option*>(screen()); }
    // Gives the translation key rather than the shown text, so the checks hold in any language.
    std::string label(const std::string& path) { return el<platform::Label>(path)->key(); }
};

}  // namespace

TEST(OptionScreen, StartsWithEveryPanelHiddenAndNoControlMakesASound) {
    OptionScreen g;
    for (const char* p : {"ReviewBg", "ReviewPopup", "OthersBg", "OthersPopup", "ConfirmBg",
                          "ConfirmPopup", "ResultBg"})
        EXPECT_FALSE(g.shown(p)) << p;
    // The order matters, as each panel must be open before its buttons are pressed. Reset comes
    // twice because Cancel closes the confirmation that OK needs.
    for (const char* p : {"Review", "ReviewPopup/Btn_Ok", "ReviewPopup/Btn_Cancel", "Others",
                          "OthersPopup/GoToBtn", "OthersBg", "Reset", "ConfirmPopup/Btn_Cancel",
                          "Reset", "ConfirmPopup/Btn_Ok", "ConfirmBg"})
        g.press(p);
    // Outlasts the toast's 2 seconds, so a sound made as it goes would be caught as well.
    g.step_seconds(2.5);
    EXPECT_TRUE(g.audio().started().empty());
}

TEST(OptionScreen, ResetWritesANewGameKeepingTheReviewFlagAndTheToastGoesWithTheConfirmation) {
    OptionScreen g;
    g.press("Reset");
    EXPECT_TRUE(g.shown("ConfirmBg"));
    EXPECT_TRUE(g.shown("ConfirmPopup"));
    EXPECT_EQ(g.label("ConfirmPopup/Desc"), "OPTION_CONFIRM_RESET");
    EXPECT_EQ(g.label("ConfirmPopup/Btn_Ok/Text"), "OPTION_CONFIRM_RESET_OK");
    EXPECT_EQ(g.label("ConfirmPopup/Btn_Cancel/Text"), "OPTION_CONFIRM_CANCEL");
    EXPECT_EQ(g.option().confirm_type, "reset");

    g.press("ConfirmPopup/Btn_Ok");
    auto file = nlohmann::json::parse(g.save_file());
    EXPECT_EQ(file["lv"], 1);
    EXPECT_EQ(file["bone_point"], 10);
    EXPECT_EQ(file["skulls"], nlohmann::json::array());
    EXPECT_EQ(file["items"], nlohmann::json::array());
    // Carried over from the old save, unlike the level, points and lists above.
    EXPECT_EQ(file["isReviewed"], true);
    EXPECT_EQ(g.record().lv, 1);
    EXPECT_TRUE(g.shown("ResultBg"));
    EXPECT_EQ(g.label("ResultBg/Result/Text"), "OPTION_RESULT_RESET");
    EXPECT_TRUE(g.shown("ConfirmPopup"));  // the confirmation stays open under the toast

    // A second OK within the toast's time resets and saves again and restarts the 2 seconds.
    g.step_seconds(1.5);
    // Changed in memory only: a second OK that saved without resetting would put 77 in the file.
    g.record().bone_point = 77;
    g.press("ConfirmPopup/Btn_Ok");
    EXPECT_EQ(nlohmann::json::parse(g.save_file())["bone_point"], 10);
    // Now 3.3 s after the first OK but 1.8 s after the second, so the toast still shows only if
    // its time was restarted. The next 0.3 s makes 2.1 s and ends it.
    g.step_seconds(1.8);
    EXPECT_TRUE(g.shown("ResultBg"));
    EXPECT_TRUE(g.shown("ConfirmPopup"));
    g.step_seconds(0.3);
    EXPECT_FALSE(g.shown("ResultBg"));
    EXPECT_FALSE(g.shown("ConfirmBg"));
    EXPECT_FALSE(g.shown("ConfirmPopup"));
    EXPECT_EQ(g.screen_name(), "Option");
    EXPECT_EQ(g.option().confirm_type, "reset");  // never cleared
}

TEST(OptionScreen, CancelOrTheDimAreaClosesTheConfirmationWithoutAnyChange) {
    for (const char* close : {"ConfirmPopup/Btn_Cancel", "ConfirmBg"}) {
        OptionScreen g;
        // A copy, not a reference, so later changes to the record would show in the comparison.
        const auto before = g.record();
        g.press("Reset");
        g.press(close);
        EXPECT_FALSE(g.shown("ConfirmBg")) << close;
        EXPECT_FALSE(g.shown("ConfirmPopup")) << close;
        EXPECT_FALSE(g.shown("ResultBg")) << close;
        EXPECT_EQ(g.record(), before) << close;
        EXPECT_EQ(g.save_file(), kAdvanced) << close;
        // A touch on the panel itself does not reach the dim area behind it.
        g.press("Reset");
        g.press("ConfirmPopup");
        EXPECT_TRUE(g.shown("ConfirmPopup")) << close;
    }
}

TEST(OptionScreen, AResetWhoseSaveFailsSaysSo) {
    OptionScreen g;
    g.press("Reset");
    {
        // The write stops part-way, for any user, root included.
        bonewild::testing::FileSizeLimit limit(8);
        // The limit of 8 bytes lasts only to the end of this block, and the press must fall inside
        // it.
        g.press("ConfirmPopup/Btn_Ok");
    }
    EXPECT_EQ(g.label("ResultBg/Result/Text"), "OPTION_RESULT_RESET_FAILED");
    // The failed write leaves the earlier save whole.
    EXPECT_EQ(g.save_file(), kAdvanced);
    EXPECT_EQ(g.record().lv, 1);  // the new game is in memory all the same
}

TEST(OptionScreen, ReviewOkOpensTheStoreOnlyOnAndroidSetsTheFlagInMemoryAndStaysOpen) {
    // Has no isReviewed, so the flag found set below comes from pressing OK.
    const char* fresh = R"({"lv": 2})";
    for (const char* os : {"Linux", "Android"}) {
        OptionScreen g(fresh, os);
        g.press("Review");
        EXPECT_TRUE(g.shown("ReviewBg"));
        g.press("ReviewPopup/Btn_Ok");
        EXPECT_TRUE(g.record().isReviewed) << os;
        EXPECT_TRUE(g.shown("ReviewPopup")) << os;
        EXPECT_EQ(g.save_file(), fresh) << os;  // nothing is saved
        const std::vector<std::string> expected =
            std::string(os) == "Android" ? std::vector<std::string>{bonewild::config::kStoreUrlSelf}
                                         : std::vector<std::string>{};
        // Compares the whole list: one page on Android, none on Linux.
        EXPECT_EQ(g.opener().opened(), expected) << os;
        g.press("ReviewPopup/Btn_Cancel");
        EXPECT_FALSE(g.shown("ReviewPopup"));
        EXPECT_FALSE(g.shown("ReviewBg"));
        // Opened a second time to try the other way of closing it, the dim area.
        g.press("Review");
        g.press("ReviewBg");
        EXPECT_FALSE(g.shown("ReviewPopup"));
    }
}

TEST(OptionScreen, TheOtherGamesPageOpensOnEveryPlatformAndOnlyTheDimAreaClosesThePanel) {
    for (const char* os : {"Linux", "Android"}) {
        // Runs without a save file, since nothing here depends on the record.
        OptionScreen g(nullptr, os);
        g.press("Others");
        g.press("OthersPopup/GoToBtn");
        // Exactly one page on either platform, unlike the review's store page.
        EXPECT_EQ(g.opener().opened(),
                  std::vector<std::string>{bonewild::config::kStoreUrlOtherGame})
            << os;
        EXPECT_TRUE(g.shown("OthersPopup"));
        g.press("OthersBg");
        EXPECT_FALSE(g.shown("OthersPopup"));
        EXPECT_FALSE(g.shown("OthersBg"));
    }
}

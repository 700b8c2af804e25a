// The home screen: its start, the menu and its confirmations, saving, the toast, the add-bones
// offer and the review prompt.
#include "tests/scenes/home/home_screen.h"

#include <limits>

#include "globals/config.h"
#include "platform/core/simulated_ads.h"
#include "tests/support/file_size_limit.h"

using bonewild::Home;
using bonewild::testing::HomeScreen;

namespace {

constexpr const char* kPopups[] = {"ConfirmBg", "ConfirmPopup", "AddBoneBg", "AddBonePopup",
                                   "ReviewBg",  "ReviewPopup",  "ShopBg",    "ShopPopup",
                                   "BuyItemBg", "BuyItemPopup", "Result"};

}  // namespace

// Every visit heals the hero, in memory only; the bars show it, the level and bones as stored.
TEST(HomeScreen, StartsWithEverythingClosedAndFullHitPointsThatAreNotWritten) {
    const std::string save = R"({"hp": 40, "max_hp": 100, "lv": 3, "xp": 120, "bone_point": 17,
        "unknown_key": [1, 2]})";
    HomeScreen g(save);
    for (const char* p : kPopups) EXPECT_FALSE(g.shown(p)) << p;
    EXPECT_TRUE(g.shown("ItemAndEquip"));
    EXPECT_EQ(g.record().hp, 100);
    EXPECT_EQ(g.top().hp_bar().value(), 100);
    EXPECT_EQ(g.top().xp_bar().max_value(), 300);
    EXPECT_EQ(g.top().xp_bar().value(), 120);
    EXPECT_EQ(g.top().lv_label().text(), "Lv. 3");
    EXPECT_EQ(g.top().point_label().text(), "17");
    EXPECT_FALSE(g.tree().paused());
    g.step_seconds(3);
    EXPECT_EQ(g.save_file(), save);
    EXPECT_EQ(g.writes(), 0u);
    EXPECT_TRUE(g.audio().started().empty());
}

// Exit, Start and Adventure: each asks first, clicks, and its OK switches without writing.
TEST(HomeScreen, EachSwitchAsksFirstAndItsOkLeavesWithoutSaving) {
    struct Case {
        const char* entry;
        const char* type;
        const char* title;
        const char* desc;
        const char* screen;
    };
    const Case cases[] = {
        {"Exit", "exit", "HOME_CONFIRM_EXIT_TITLE", "HOME_CONFIRM_EXIT_DESC", "World_Home"},
        {"Start", "start", "HOME_CONFIRM_START_TITLE", "HOME_CONFIRM_START_DESC", "Start"},
        {"Adventure", "adventure", "HOME_CONFIRM_ADVENTURE_TITLE", "HOME_CONFIRM_ADVENTURE_DESC",
         "Adventure"},
    };
    HomeScreen g(R"({"hp": 40, "bone_point": 30})");
    for (const Case& c : cases) {
        g.tree().change_screen("Home");
        g.step();
        const auto clicks = g.audio().count("Sound_Click_1");
        g.press(c.entry);
        EXPECT_EQ(g.audio().count("Sound_Click_1"), clicks + 1) << c.entry;
        EXPECT_TRUE(g.shown("ConfirmBg")) << c.entry;
        EXPECT_TRUE(g.shown("ConfirmPopup")) << c.entry;
        EXPECT_EQ(g.home().confirm_type, c.type);
        EXPECT_EQ(g.key("ConfirmPopup/Title"), c.title);
        EXPECT_EQ(g.key("ConfirmPopup/Desc"), c.desc);

        // Cancel changes nothing and forgets the action.
        g.press("ConfirmPopup/Btn_Cancel");
        EXPECT_FALSE(g.shown("ConfirmPopup")) << c.entry;
        EXPECT_FALSE(g.shown("ConfirmBg")) << c.entry;
        EXPECT_EQ(g.home().confirm_type, std::nullopt);
        EXPECT_EQ(g.screen_name(), "Home");
        EXPECT_EQ(g.audio().count("Sound_Click_1"), clicks + 2);

        g.press(c.entry);
        g.press("ConfirmPopup/Btn_Ok");
        EXPECT_EQ(g.screen_name(), c.screen) << c.entry;
        EXPECT_EQ(g.record().hp, 100) << "carried in memory";
        EXPECT_EQ(g.writes(), 0u) << c.entry;
        EXPECT_EQ(g.saved()["hp"], 40) << c.entry;
    }
}

// Save writes the whole record at once (unknown keys kept) and leaves the confirmation open
// with nothing pending: a second OK only clicks.
TEST(HomeScreen, SaveWritesTheWholeRecordOnceAndTheToastShowsForTwoSeconds) {
    HomeScreen g(R"({"hp": 40, "bone_point": 30, "future_key": {"a": 1}})");
    g.press("Save");
    EXPECT_EQ(g.key("ConfirmPopup/Title"), "HOME_CONFIRM_SAVE_TITLE");
    EXPECT_EQ(g.key("ConfirmPopup/Desc"), "HOME_CONFIRM_SAVE_DESC");
    g.press("ConfirmPopup/Btn_Ok");
    EXPECT_EQ(g.writes(), 1u);
    const auto file = g.saved();
    EXPECT_EQ(file["hp"], 100);
    EXPECT_EQ(file["bone_point"], 30);
    EXPECT_EQ(file["future_key"], nlohmann::json({{"a", 1}}));
    EXPECT_EQ(g.home().toast(), "HOME_RESULT_SAVE_TEXT");
    EXPECT_TRUE(g.shown("ConfirmPopup"));
    EXPECT_EQ(g.home().confirm_type, std::nullopt);
    EXPECT_EQ(g.key("ConfirmPopup/Title"), "HOME_CONFIRM_SAVE_TITLE");

    g.press("ConfirmPopup/Btn_Ok");
    EXPECT_EQ(g.writes(), 1u);
    EXPECT_EQ(g.audio().count("Sound_Click_1"), 3u);  // Save, OK, OK
    g.step_seconds(Home::kResultSeconds - 3.0 / 60);
    EXPECT_TRUE(g.home().toast());
    g.step(3);
    EXPECT_FALSE(g.home().toast());
    EXPECT_EQ(g.key("Result/Text"), "");
    EXPECT_TRUE(g.shown("ConfirmPopup")) << "the toast goes alone";
}

// A failed write is told as such, not as a save.
TEST(HomeScreen, ASaveThatFailsSaysSo) {
    const std::string save = R"({"lv": 7})";
    HomeScreen g(save);
    g.press("Save");
    {
        bonewild::testing::FileSizeLimit limit(8);
        g.press("ConfirmPopup/Btn_Ok");
    }
    EXPECT_EQ(g.home().toast(), "HOME_RESULT_SAVE_FAILED");
    EXPECT_EQ(g.save_file(), save);
}

TEST(HomeScreen, ASecondToastReplacesTheFirstAndHidesTwoSecondsAfterIt) {
    HomeScreen g;
    g.home()._open_result("HOME_RESULT_SAVE_TEXT");
    g.step_seconds(1.5);
    g.home()._open_result("HOME_RESULT_BOUGHT_ITEM");
    EXPECT_EQ(g.home().toast(), "HOME_RESULT_BOUGHT_ITEM");
    g.step_seconds(Home::kResultSeconds - 3.0 / 60);
    EXPECT_EQ(g.home().toast(), "HOME_RESULT_BOUGHT_ITEM");
    g.step(3);
    EXPECT_FALSE(g.home().toast());
}

TEST(HomeScreen, TheAddBonesOfferShowsTheTierOfTheLevel) {
    const std::pair<int, const char*> tiers[] = {
        {9, "POPUP_ADDBONE_DESC_SUB_30"},   {10, "POPUP_ADDBONE_DESC_SUB_60"},
        {19, "POPUP_ADDBONE_DESC_SUB_60"},  {20, "POPUP_ADDBONE_DESC_SUB_100"},
        {39, "POPUP_ADDBONE_DESC_SUB_100"}, {40, "POPUP_ADDBONE_DESC_SUB_200"},
        {59, "POPUP_ADDBONE_DESC_SUB_200"}, {60, "POPUP_ADDBONE_DESC_SUB_300"},
        {99, "POPUP_ADDBONE_DESC_SUB_300"}};
    HomeScreen g;
    for (const auto& [lv, key] : tiers) {
        g.record().lv = lv;
        const auto sounds = g.audio().started().size();
        g.press("TopHUD/AddBoneBtn");
        EXPECT_TRUE(g.shown("AddBonePopup")) << lv;
        EXPECT_TRUE(g.shown("AddBoneBg")) << lv;
        EXPECT_EQ(g.key("AddBonePopup/Desc_Sub"), key) << lv;
        EXPECT_FALSE(g.tree().paused()) << "nothing pauses here";
        EXPECT_EQ(g.audio().started().size(), sounds) << "the bar's button is silent here";
        g.home()._close_add_bone_popup();
    }
}

// Off Android each OK pays the tier at once and saves (at the end of its frame); the offer
// stays open until Cancel, which clicks.
TEST(HomeScreen, OffAndroidEachOkPaysTheTierAndSaves) {
    HomeScreen g(R"({"lv": 25, "bone_point": 5})");
    g.press("TopHUD/AddBoneBtn");
    g.press("AddBonePopup/Btn_Ok");
    g.press("AddBonePopup/Btn_Ok");
    EXPECT_EQ(g.record().bone_point, 205);
    EXPECT_EQ(g.top().point_label().text(), "205");
    EXPECT_EQ(g.writes(), 2u);
    EXPECT_EQ(g.saved()["bone_point"], 205);
    EXPECT_TRUE(g.shown("AddBonePopup"));
    EXPECT_TRUE(g.audio().started().empty());
    g.press("AddBonePopup/Btn_Cancel");
    EXPECT_FALSE(g.shown("AddBonePopup"));
    EXPECT_FALSE(g.shown("AddBoneBg"));
    EXPECT_EQ(g.audio().count("Sound_Click_1"), 1u);
}

// A record at the end of the range stays there instead of wrapping round.
TEST(HomeScreen, ABoneGainHoldsAtTheLargestNumber) {
    const std::int64_t top = std::numeric_limits<std::int64_t>::max();
    HomeScreen g("{\"bone_point\": " + std::to_string(top - 10) + "}");
    g.press("TopHUD/AddBoneBtn");
    g.press("AddBonePopup/Btn_Ok");
    EXPECT_EQ(g.record().bone_point, top);
    EXPECT_EQ(g.saved()["bone_point"], top);
}

// On Android OK asks for an advert; its reward pays this screen and its end closes the offer.
TEST(HomeScreen, OnAndroidTheAdvertPaysAndItsEndClosesTheOffer) {
    HomeScreen g(R"({"lv": 12, "bone_point": 5})", "Android");
    auto* ads = dynamic_cast<platform::SimulatedAds*>(g.ctx->ads());
    ASSERT_NE(ads, nullptr);
    g.step_seconds(platform::SimulatedAds::kLoadSeconds + 0.1);
    g.press("TopHUD/AddBoneBtn");
    g.press("AddBonePopup/Btn_Ok");
    ASSERT_TRUE(ads->showing());
    EXPECT_EQ(g.ctx->global().reward_type, "bone");
    EXPECT_EQ(g.record().bone_point, 5) << "not before the reward";
    EXPECT_FALSE(g.tree().paused());
    g.step_seconds(platform::SimulatedAds::kShowSeconds + 0.1);
    EXPECT_EQ(g.record().bone_point, 65);
    EXPECT_EQ(g.top().point_label().text(), "65");
    EXPECT_EQ(g.saved()["bone_point"], 65);
    EXPECT_FALSE(g.shown("AddBonePopup"));
    EXPECT_EQ(g.ctx->global().reward_type, std::nullopt);
}

// Only a hero who owns the jungle king's skull and has not reviewed is asked, on about one
// start in eight; any other skull, or the flag, and never.
TEST(HomeScreen, TheReviewPromptOpensOnAboutOneStartInEightWithTheKongSkull) {
    struct Case {
        const char* save;
        int starts;
        int low, high;  // prompts over those starts
    };
    const Case cases[] = {
        {R"({"skulls": ["Skull_Cat", "Skull_Kong"]})", 240, 15, 45},
        {R"({"skulls": ["Skull_Kong"], "isReviewed": true})", 60, 0, 0},
        {R"({"skulls": ["Skull_Cat", "Skull_Rabbit", "Skull_King"]})", 60, 0, 0},
        {R"({"skulls": ["Skull_Kong_Fake"], "equip_skull": "Skull_Kong"})", 60, 0, 0},
    };
    for (const Case& c : cases) {
        HomeScreen g(c.save);
        int prompts = 0;
        for (int i = 0; i < c.starts; ++i) {
            if (i > 0) {
                g.tree().change_screen("Home");
                g.step();
            }
            prompts += g.shown("ReviewPopup") ? 1 : 0;
        }
        EXPECT_GE(prompts, c.low) << c.save;
        EXPECT_LE(prompts, c.high) << c.save;
    }
}

// OK opens the store, sets the flag and saves on Android; elsewhere it does nothing. Neither
// button clicks; Cancel and the dim area close the prompt.
TEST(HomeScreen, TheReviewOkOpensTheStoreAndSavesOnlyOnAndroid) {
    for (const char* os : {"Linux", "Android"}) {
        const std::string save = R"({"skulls": ["Skull_Kong"], "bone_point": 3})";
        HomeScreen g(save, os);
        g.home()._open_review();
        g.step();
        EXPECT_TRUE(g.shown("ReviewBg"));
        g.press("ReviewPopup/Btn_Ok");
        EXPECT_TRUE(g.shown("ReviewPopup")) << os;
        const bool android = std::string(os) == "Android";
        EXPECT_EQ(g.record().isReviewed, android) << os;
        EXPECT_EQ(g.opener().opened(),
                  android ? std::vector<std::string>{bonewild::config::kStoreUrlSelf}
                          : std::vector<std::string>{})
            << os;
        if (android)
            EXPECT_EQ(g.saved()["isReviewed"], true);
        else
            EXPECT_EQ(g.save_file(), save);
        g.press("ReviewPopup/Btn_Cancel");
        EXPECT_FALSE(g.shown("ReviewPopup")) << os;
        g.home()._open_review();
        g.step();
        g.press("ReviewBg");
        EXPECT_FALSE(g.shown("ReviewPopup")) << os;
        EXPECT_FALSE(g.shown("ReviewBg")) << os;
        EXPECT_TRUE(g.audio().started().empty()) << os;
    }
}

// The shop opens from the menu without asking, and from the panel's empty weapon kinds.
TEST(HomeScreen, TheShopOpensFromTheMenuAndFromThePanelsEmptyKinds) {
    HomeScreen g;
    g.press("Shop");
    EXPECT_TRUE(g.shown("ShopPopup"));
    EXPECT_TRUE(g.shown("ShopBg"));
    EXPECT_FALSE(g.shown("ConfirmPopup"));
    EXPECT_EQ(g.audio().count("Sound_Click_1"), 1u);
    g.press("ShopBg");
    EXPECT_FALSE(g.shown("ShopPopup"));
    g.home()._on_ItemAndEquip_empty_item_slot();
    EXPECT_TRUE(g.shown("ShopPopup"));
}

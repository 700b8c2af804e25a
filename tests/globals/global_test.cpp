// Global: start-up, the sound bank and the advert reward.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "globals/config.h"
#include "globals/global.h"
#include "globals/global_data.h"
#include "tests/globals/fakes.h"
#include "tests/support/headless_game.h"

using bonewild::GameContext;
using bonewild::Global;
using bonewild::GlobalData;
using bonewild::SoundPlayer;
using bonewild::testing::FakeAds;
using bonewild::testing::FakeRecipient;
using bonewild::testing::make_game;
using bonewild::testing::TempDir;
using bonewild::testing::test_options;

namespace {

// A game on a chosen platform, with a scripted advert service on Android (or anywhere, with
// `ads_anywhere`), and screens "World_Test" (with a HUD that takes bones), "Home", and
// "Start" (which takes none). The service notes the record's level at its first request.
struct AdGame {
    // Declared before the context, so the directory outlives the game that saves into it.
    TempDir dir;
    // Not owned: the context holds the service, and the pointer is good only while ctx lives. It
    // stays null when no fake was installed, so earn() needs a game that has one.
    FakeAds* ads = nullptr;
    std::unique_ptr<GameContext> ctx;

    explicit AdGame(const std::string& os = "Android", bool debug = true,
                    const std::string& save = "", bool ads_anywhere = false) {
        // The file must be there before make_game, because the record is loaded at start-up.
        if (!save.empty()) dir.write(GlobalData::kFileName, save);
        ctx = make_game(test_options(dir.path()), [&](GameContext& c) {
            c.platform().os_name = os;
            c.platform().debug_build = debug;
            if (os == "Android" || ads_anywhere) {
                auto fake = std::make_unique<FakeAds>();
                // Reads the level when the probe is called, not now. That is how a test can tell
                // whether the record was loaded before the first advert request.
                fake->probe = [&c] { return c.data().userData.lv; };
                ads = fake.get();
                c.set_ads(std::move(fake));
            }
        });
        ctx->tree().register_screen("World_Test", [](platform::Context&) {
            auto world = std::make_unique<platform::Node>();
            world->add_new<platform::Node>("Things");
            world->add_new<FakeRecipient>("HUD");
            return world;
        });
        ctx->tree().register_screen(
            "World_NoHud", [](platform::Context&) { return std::make_unique<platform::Node>(); });
        ctx->tree().register_screen(
            "Home", [](platform::Context&) { return std::make_unique<FakeRecipient>("Home"); });
        // A screen that could take bones but whose name only begins with "Home". It shows that the
        // name has to match in full for the reward to go there.
        ctx->tree().register_screen(
            "Homestead", [](platform::Context&) { return std::make_unique<FakeRecipient>("x"); });
    }
    Global& global() { return ctx->global(); }
    std::int64_t& lv() { return ctx->data().userData.lv; }
    std::int64_t& bones() { return ctx->data().userData.bone_point; }
    // Needs an open screen. The result is null when that screen has no HUD of this type.
    FakeRecipient* hud() { return ctx->tree().current_screen()->find_as<FakeRecipient>("HUD"); }
    FakeRecipient* home() { return dynamic_cast<FakeRecipient*>(ctx->tree().current_screen()); }
    // The first screen is started directly. A later one is requested and then given one frame to
    // take effect. A failed ASSERT leaves only this helper, and the test itself goes on.
    void go(const std::string& screen) {
        if (!ctx->tree().current_screen()) {
            ASSERT_TRUE(ctx->tree().start_screen(screen));
        } else {
            ASSERT_TRUE(ctx->tree().change_screen(screen));
            ctx->step_frames(1);
        }
    }
    // Raises the event as the service would. The amount of 10 does not decide the payment: at
    // level 20 the tests expect 100 bones.
    void earn() { ads->reward_earned.emit("coins", 10); }
};

}  // namespace

TEST(Global, SoundBankHasTheTwentyTwoPlayersByNodeNameAndField) {
    AdGame g("Linux");
    Global& gl = g.global();
    const std::pair<const char*, SoundPlayer*> table[] = {
        {"Sound_Click_1", gl.sound_click_1},
        {"Sound_Coin", gl.sound_coin},
        {"Sound_Startup", gl.sound_startup},
        {"Sound_Spawn", gl.sound_spawn},
        {"Sound_Attack_1", gl.sound_attack_1},
        {"Sound_Attack_Knife", gl.sound_attack_knife},
        {"Sound_Attack_Arrow", gl.sound_attack_arrow},
        {"Sound_Attack_Gun", gl.sound_attack_gun},
        {"Sound_Attack_Explosion", gl.sound_attack_explosion},
        {"Sound_Attack_Wave", gl.sound_attack_wave},
        {"Sound_Attack_Star", gl.sound_attack_star},
        {"Sound_Attack_Slash", gl.sound_attack_slash},
        {"Sound_Attack_WolfSlash", gl.sound_attack_wolf_slash},
        {"Sound_Attack_Flame", gl.sound_attack_flame},
        {"Sound_Attack_Thunder", gl.sound_attack_thunder},
        {"Sound_Attack_Beam", gl.sound_attack_beam},
        {"Sound_Attack_Cosmos", gl.sound_attack_cosmos},
        {"Sound_Attack_Smile", gl.sound_attack_smile},
        {"Sound_Get", gl.sound_get},
        {"Sound_Congrats", gl.sound_congrats},
        {"Sound_Warning", gl.sound_warning},
        {"Sound_GameOver", gl.sound_game_over},
    };
    // Together with the loop this rules out extra children: each one is in the table, and its name
    // and its field lead to the same node.
    EXPECT_EQ(gl.child_count(), std::size(table));
    for (const auto& [name, player] : table) {
        ASSERT_NE(player, nullptr) << name;
        EXPECT_EQ(gl.find_child(name), player) << name;
    }
}

TEST(Global, ASoundIsStartedByItsNameAndRestartsWhenStartedAgain) {
    AdGame g("Linux");
    auto& audio = dynamic_cast<platform::RecordingAudio&>(g.ctx->audio());
    g.global().sound_get->play();
    EXPECT_TRUE(g.global().sound_get->is_playing());
    g.global().sound_get->play();
    // Both starts are recorded, so playing a sound that already runs is not skipped.
    EXPECT_EQ(audio.count("Sound_Get"), 2u);
    EXPECT_TRUE(g.global().sound_get->is_playing());
    g.global().sound_get->stop();
    EXPECT_FALSE(g.global().sound_get->is_playing());
}

TEST(Global, LivesOutsideTheScreensAndSurvivesASwitch) {
    AdGame g("Linux");
    // The address is kept to show that the same object survives, not an equal one built anew.
    Global* before = &g.global();
    g.go("World_Test");
    g.go("Home");
    EXPECT_EQ(g.ctx->tree().root().find("Global"), before);
    EXPECT_EQ(&bonewild::game(*g.global().sound_coin).global(), before);
}

TEST(Global, StartUpLoadsTheRecordAndOffAndroidLeavesAdvertsAlone) {
    AdGame g("Linux", true, R"({"lv": 12})");
    EXPECT_EQ(g.lv(), 12);
    EXPECT_EQ(g.ctx->ads(), nullptr);  // the game brings no advert service off Android
    // Start-up may log lines of its own, so the two calls are measured against this count.
    const std::size_t lines = g.ctx->log().lines().size();
    g.global().show_ads();  // nothing to ask: no request, nothing to report
    g.global().load_ads();
    EXPECT_EQ(g.ctx->log().lines().size(), lines);

    // A service that is there all the same is neither configured nor asked for an advert.
    AdGame with_service("Linux", true, "", true);
    // Every request to the fake passes through the probe, so an empty value proves that none was
    // made, whatever its kind.
    EXPECT_FALSE(with_service.ads->probed_at_first_request.has_value());
    EXPECT_EQ(with_service.ads->unit, "");
    EXPECT_EQ(with_service.ads->loads, 0);
}

TEST(Global, OnAndroidTheBuildKindChoosesTheAdvertUnit) {
    for (bool debug : {true, false}) {
        SCOPED_TRACE(debug ? "debug" : "release");
        AdGame g("Android", debug, R"({"lv": 3})");
        // Level 3 comes from the file. A request made before loading would have seen the default
        // level 1.
        EXPECT_EQ(g.ads->probed_at_first_request, 3);  // the record is loaded before the advert
        EXPECT_EQ(g.ads->test_mode, debug);
        EXPECT_EQ(g.ads->unit,
                  debug ? bonewild::config::kAdUnitTest : bonewild::config::kAdUnitProduction);
        // Start-up already asks for one advert, so the counts in the tests below begin at 1.
        EXPECT_EQ(g.ads->loads, 1);
    }
}

TEST(Global, BoneTiersAtTheirBandEdges) {
    // The pairs stand on both sides of each edge: below 10 pays 30, from 10 pays 60, from 20 pays
    // 100, from 40 pays 200, and from 60 upwards 300. Negative levels fall into the lowest band.
    const std::pair<std::int64_t, std::int64_t> tiers[] = {
        {-5, 30},  {1, 30},   {9, 30},   {10, 60},  {19, 60},  {20, 100},
        {39, 100}, {40, 200}, {59, 200}, {60, 300}, {99, 300}, {150, 300}};
    for (const auto& [lv, bones] : tiers) EXPECT_EQ(Global::bone_tier(lv), bones) << "level " << lv;

    AdGame g;
    g.go("World_Test");
    for (std::int64_t lv : {9, 10, 60}) {
        g.lv() = lv;
        // Has to be set again in each round, since a payment clears it.
        g.global().reward_type = "bone";
        g.earn();
    }
    EXPECT_EQ(g.hud()->paid, (std::vector<std::int64_t>{30, 60, 300}));
}

TEST(Global, ARewardPaysOnlyWhatIsPendingAndOnlyOnce) {
    AdGame g;
    g.go("World_Test");
    g.lv() = 20;
    g.earn();  // the advert at a world's start: nothing pending
    EXPECT_TRUE(g.hud()->paid.empty());

    g.global().reward_type = "bone";
    g.earn();
    EXPECT_EQ(g.hud()->paid, (std::vector<std::int64_t>{100}));
    // Clearing the pending kind is what makes the second reward below pay nothing.
    EXPECT_FALSE(g.global().reward_type.has_value());
    g.earn();  // a second reward after a paid one
    EXPECT_EQ(g.hud()->paid.size(), 1u);

    g.global().reward_type = "skull";  // another kind pays nothing either
    g.earn();
    EXPECT_EQ(g.hud()->paid.size(), 1u);
}

TEST(Global, AnAdvertClosedBeforeItsRewardLeavesTheOfferPendingForTheNextOne) {
    AdGame g;
    g.go("Home");
    g.global().reward_type = "bone";
    g.ads->closed.emit();
    EXPECT_EQ(g.home()->closes, 1);
    // One load from start-up and one caused by the closing.
    EXPECT_EQ(g.ads->loads, 2);  // the next advert is loading
    EXPECT_EQ(g.global().reward_type, "bone");
    g.earn();
    // A new game is at level 1, which pays 30.
    EXPECT_EQ(g.home()->paid, (std::vector<std::int64_t>{30}));
}

TEST(Global, ClosingAnAdvertClosesTheOfferOfTheCurrentScreen) {
    AdGame g;
    g.go("World_Test");
    g.ads->closed.emit();
    EXPECT_EQ(g.hud()->closes, 1);
    g.go("Start");
    g.ads->closed.emit();  // no offer to close
    // One load at start-up and one for each of the two closings: the next advert is fetched even
    // when the screen has no offer to close.
    EXPECT_EQ(g.ads->loads, 3);
}

TEST(Global, ARewardWithNoScreenToTakeItIsPaidIntoTheRecordAndSaved) {
    // Three ways to have no taker: a screen without one, a world without a HUD, and a screen whose
    // name only resembles "Home".
    for (const char* screen : {"Start", "World_NoHud", "Homestead"}) {
        SCOPED_TRACE(screen);
        AdGame g("Android", true, R"({"lv": 45, "bone_point": 7})");
        g.go(screen);
        g.global().reward_type = "bone";
        g.earn();
        // Level 45 lies in the band that pays 200, added to the 7 bones in the file.
        EXPECT_EQ(g.bones(), 207);
        EXPECT_FALSE(g.global().reward_type.has_value());
        // The test does not save, so the payment itself must have written the file. Otherwise the
        // bones would be lost if the game ended here.
        EXPECT_EQ(nlohmann::json::parse(g.dir.read(GlobalData::kFileName))["bone_point"], 207);
    }
}

TEST(Global, ShowingWithNoAdvertLoadedStartsANewLoad) {
    AdGame g;
    g.ads->load_failed.emit(3);
    EXPECT_TRUE(g.ctx->log().contains("error code 3"));
    EXPECT_EQ(g.ads->loads, 1);  // a failure alone does not retry

    // Asking to show is what starts the new load after a failure. Nothing is shown by this call,
    // and the player has to ask again once an advert is there.
    g.global().show_ads();
    EXPECT_EQ(g.ads->shows, 0);
    EXPECT_EQ(g.ads->loads, 2);
    EXPECT_TRUE(g.ctx->log().contains("No rewarded advert is loaded"));

    g.ads->loaded = true;
    g.global().show_ads();
    EXPECT_EQ(g.ads->shows, 1);
    // Showing does not load the next advert. That happens when the shown one is closed.
    EXPECT_EQ(g.ads->loads, 2);
}

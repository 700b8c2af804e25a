// The game playing itself: from the title it reaches a world and kills there, the same seed
// plays the same game, and the soak run's invariants catch each kind of broken state.
#include <gtest/gtest.h>

#include <filesystem>

#include "globals/game_context.h"
#include "platform/core/tree.h"
#include "scenes/Things.h"
#include "scenes/devtools/autoplay/Autoplay.h"
#include "scenes/devtools/autoplay/SoakCheck.h"
#include "scenes/devtools/autoplay/balance_report.h"
#include "scenes/kit/fighter.h"
#include "scenes/worlds/World.h"
#include "tests/support/headless_game.h"
#include "tests/support/run_binary.h"

using bonewild::testing::HeadlessGame;

namespace {

struct Played {
    std::vector<std::string> actions;
    bonewild::UserData record;
    std::int64_t kills = 0;
    std::int64_t worlds = 0;
    std::string screen;
};

Played play(std::uint64_t seed, double seconds) {
    HeadlessGame g(seed);
    auto* bot = static_cast<bonewild::Autoplay*>(
        g.tree().add_service_node(std::make_unique<bonewild::Autoplay>()));
    g.start();
    g.step_seconds(seconds);
    return {bot->actions(), g.ctx->data().userData, bot->kills_seen(), bot->worlds_entered(),
            g.tree().current_screen_name()};
}

TEST(Autoplay, FromTheTitleItShopsWearsEntersAWorldAndKills) {
    const Played p = play(7, 120.0);
    EXPECT_GE(p.worlds, 1) << "still on " << p.screen;
    EXPECT_GE(p.kills, 1);
    // It bought a club with its first bones and wore it.
    ASSERT_FALSE(p.record.items.empty());
    EXPECT_EQ(p.record.equip_item, p.record.items.front().name);
    auto pressed = [&p](const std::string& what) {
        return std::any_of(p.actions.begin(), p.actions.end(),
                           [&](const std::string& a) { return a.find(what) != std::string::npos; });
    };
    for (const char* step : {"press Start/Start", "press World_Home/HUD/GatePopup/Btn_Ok",
                             "press Home/Shop", "press Home/BuyItemPopup/Btn_Ok",
                             "press Home/ItemAndEquip/Item_Club", "press Adventure/Panel/Btn_Go"})
        EXPECT_TRUE(pressed(step)) << step;
}

TEST(Autoplay, TheSameSeedPlaysTheSameGame) {
    const Played a = play(11, 90.0), b = play(11, 90.0);
    EXPECT_EQ(a.actions, b.actions);
    EXPECT_EQ(a.record, b.record);
    EXPECT_EQ(a.kills, b.kills);
}

TEST(SoakCheck, EachBrokenInvariantIsNamed) {
    struct Case {
        const char* what;
        void (*breaks)(bonewild::UserData&);
        const char* says;
    };
    const Case cases[] = {
        {"level 0", [](bonewild::UserData& d) { d.lv = 0; }, "level 0"},
        {"level 100", [](bonewild::UserData& d) { d.lv = 100; }, "level 100"},
        {"bones below 0", [](bonewild::UserData& d) { d.bone_point = -1; }, "bones -1"},
        {"hit points over", [](bonewild::UserData& d) { d.hp = d.max_hp + 1; }, "above"},
        {"hit points below 0", [](bonewild::UserData& d) { d.hp = -5; }, "below 0"},
        {"weapon not owned", [](bonewild::UserData& d) { d.equip_item = "Item_Club_1"; },
         "not owned"},
    };
    bonewild::UserData fine;
    EXPECT_FALSE(bonewild::broken_invariant(nullptr, fine));
    fine.items.push_back({"Item_Club_1", 10, 280});
    fine.equip_item = "Item_Club_1";
    EXPECT_FALSE(bonewild::broken_invariant(nullptr, fine));
    for (const Case& c : cases) {
        bonewild::UserData d;
        c.breaks(d);
        auto why = bonewild::broken_invariant(nullptr, d);
        ASSERT_TRUE(why) << c.what;
        EXPECT_NE(why->find(c.says), std::string::npos) << c.what << ": " << *why;
    }
}

// A death leaves hit points below 0 in the record until the game-over screen restores them:
// no breach in the dying hero's world nor on that screen. A living hero there is one.
TEST(SoakCheck, HitPointsBelowZeroHoldOnlyFromADeathToTheGameOverScreen) {
    HeadlessGame g(3);
    g.start("World_Jungle");
    g.step_seconds(1.0);
    bonewild::UserData& d = g.ctx->data().userData;
    auto breach = [&g, &d] { return bonewild::broken_invariant(g.tree().current_screen(), d); };
    auto* hero = dynamic_cast<bonewild::Fighter*>(
        dynamic_cast<bonewild::World&>(*g.tree().current_screen()).things().find("Player"));
    ASSERT_TRUE(hero);
    for (std::int64_t hp : {0, -4}) {
        d.hp = hp;
        auto why = breach();
        EXPECT_TRUE(why && why->find("a living hero at " + std::to_string(hp)) != std::string::npos)
            << hp << ": " << why.value_or("no breach");
    }
    hero->_death();
    EXPECT_FALSE(breach()) << *breach();
    g.step_seconds(2.5);
    ASSERT_EQ(g.tree().current_screen_name(), "GameOver");
    EXPECT_EQ(d.hp, -4);
    EXPECT_FALSE(breach()) << *breach();
    g.step_seconds(2.5);
    ASSERT_EQ(g.tree().current_screen_name(), "World_Home");
    EXPECT_FALSE(breach());
    d.hp = -1;
    EXPECT_TRUE(breach());
}

TEST(SoakCheck, AThingOutsideTheWorldIsCaughtWithTheMinute) {
    HeadlessGame g(3);
    auto* check = static_cast<bonewild::SoakCheck*>(
        g.tree().add_service_node(std::make_unique<bonewild::SoakCheck>()));
    g.start("World_Jungle");
    g.step_seconds(100.0);
    EXPECT_EQ(check->minutes(), 1);
    EXPECT_FALSE(check->failed());
    auto& world = dynamic_cast<bonewild::World&>(*g.tree().current_screen());
    world.things().spawn("Drop_Bone", world.max_pos().x + 500.0, world.min_pos().y);
    g.step_seconds(21.0);
    EXPECT_TRUE(check->failed());
    EXPECT_TRUE(g.log().contains("soak: minute 2 of the run with --seed 3"));
}

// The program: a breach stops the run at the minute that found it, with exit code 1; a sound
// run goes to its last frame and exits 0.
TEST(SoakCheck, TheProgramStopsAtTheBreachWithItsSeedAndMinute) {
    bonewild::testing::TempDir d;
    d.write(bonewild::GlobalData::kFileName,
            R"({"lv":150,"hp":100,"max_hp":100,"xp":0,"bone_point":10,"skulls":[],"items":[]})");
    const std::string data = " --data-dir '" + d.path().string() + "'";
    auto bad = bonewild::testing::run_bonewild(
        "--headless --autoplay --soak-check --seed 4 --frames 7200" + data);
    EXPECT_EQ(bad.exit_code, 1) << bad.output;
    EXPECT_NE(bad.output.find("soak: minute 1 of the run with --seed 4"), std::string::npos)
        << bad.output;
    EXPECT_NE(bad.output.find("Ran 3600 frames"), std::string::npos) << bad.output;

    bonewild::testing::TempDir fresh;
    auto good = bonewild::testing::run_bonewild(
        "--headless --autoplay --soak-check --seed 4 --frames 3700 --data-dir '" +
        fresh.path().string() + "'");
    EXPECT_EQ(good.exit_code, 0) << good.output;
    EXPECT_NE(good.output.find("all held"), std::string::npos) << good.output;
}

TEST(BalanceReport, ItWritesTheTableAndTheFourCharts) {
    HeadlessGame g(5);
    auto* bot = static_cast<bonewild::Autoplay*>(
        g.tree().add_service_node(std::make_unique<bonewild::Autoplay>()));
    g.start();
    g.step_seconds(120.0);
    ASSERT_GE(bot->stats().level_at.size(), 1u);
    EXPECT_GT(bot->stats().bones_spent, 0);  // the club
    ASSERT_TRUE(bonewild::write_balance_report(g.log(), bot->stats(), g.dir.file("out"), 5, 120));
    for (const char* f : {"out/BALANCE.md", "out/balance/levels.png", "out/balance/bones.png",
                          "out/balance/kills.png", "out/balance/kings.png"})
        EXPECT_TRUE(std::filesystem::file_size(g.dir.file(f)) > 0) << f;
    EXPECT_NE(g.dir.read("out/BALANCE.md").find("| bones spent | "), std::string::npos);
}

}  // namespace

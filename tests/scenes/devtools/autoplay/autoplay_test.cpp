// The game playing itself: from the title it reaches a world and kills there, stays for the
// king and beats it, goes home to heal, the same seed plays the same game, and the soak run's
// invariants catch each kind of broken state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "globals/game_context.h"
#include "platform/core/tree.h"
#include "scenes/Things.h"
#include "scenes/devtools/autoplay/Autoplay.h"
#include "scenes/devtools/autoplay/SoakCheck.h"
#include "scenes/devtools/autoplay/balance_report.h"
#include "scenes/devtools/autoplay/balance_run.h"
#include "scenes/kit/fighter.h"
#include "scenes/worlds/World.h"
#include "tests/support/headless_game.h"
#include "tests/support/run_binary.h"

using bonewild::testing::HeadlessGame;

namespace {

// What is left of a game once it is over. Everything is held by value, because the HeadlessGame it
// came from is gone by the time a test reads it.
struct Played {
    std::vector<std::string> actions;
    bonewild::UserData record;
    std::int64_t kills = 0;
    std::int64_t worlds = 0;
    std::string screen;
};

// Plays one whole game from the title screen for `seconds` of game time. The tree owns the
// autoplay and `bot` only borrows it, so everything is copied into the result before `g` goes out
// of scope. The node is added before start() so that it is there from the first screen on.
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
    // The weapon worn has to be the first piece in the list, so a seed or a change that makes the
    // bot buy and wear a second weapon within the 120 seconds would fail here.
    EXPECT_EQ(p.record.equip_item, p.record.items.front().name);
    // Matches any part of an action's text, so "press Home/Shop" also finds a longer path that
    // begins that way.
    auto pressed = [&p](const std::string& what) {
        return std::any_of(p.actions.begin(), p.actions.end(),
                           [&](const std::string& a) { return a.find(what) != std::string::npos; });
    };
    // Each step must appear somewhere in the list; their order is not compared.
    for (const char* step : {"press Start/Start", "press World_Home/HUD/GatePopup/Btn_Ok",
                             "press Home/Shop", "press Home/BuyItemPopup/Btn_Ok",
                             "press Home/ItemAndEquip/Item_Club", "press Adventure/Panel/Btn_Go"})
        EXPECT_TRUE(pressed(step)) << step;
}

// The same search by part of the text as `pressed` above, for the tests that hold a Played.
bool has_action(const Played& p, const std::string& what) {
    return std::any_of(p.actions.begin(), p.actions.end(),
                       [&](const std::string& a) { return a.find(what) != std::string::npos; });
}

// It stays in the jungle past its kill target, fights the king that comes and wins its skull
// (this seed does so within five minutes), then wears it. It walks around the scenery.
TEST(Autoplay, ItStaysForTheJungleKingBeatsItAndWearsItsSkull) {
    // Seed and length belong together: 330 seconds gives this seed its five minutes and half a
    // minute more to put the skull on. A change to the random draws or to the fighting may call
    // for another seed.
    const Played p = play(6, 330.0);
    EXPECT_TRUE(has_action(p, "facing King_Gorilla"));
    EXPECT_TRUE(has_action(p, "beat King_Gorilla"));
    // The whole list is compared, so a second skull would fail as well as none. It stops the test
    // here, since the skull worn means little without the skull won.
    ASSERT_EQ(p.record.skulls, std::vector<std::string>{"Skull_Kong"});
    EXPECT_EQ(p.record.equip_skull, "Skull_Kong");
    EXPECT_TRUE(has_action(p, "setting walk_around on"));
}

// Hurt in a world with no king in sight, it walks to the back-home zone and says yes to the
// gate; the home screen heals it.
TEST(Autoplay, BadlyHurtItGoesHomeToHeal) {
    HeadlessGame g(3);
    auto* bot = static_cast<bonewild::Autoplay*>(
        g.tree().add_service_node(std::make_unique<bonewild::Autoplay>()));
    // A reference into the running game's record, not a copy: what is set here is what the game
    // starts from, and the checks at the end read the values the game left.
    bonewild::UserData& d = g.ctx->data().userData;
    d.bone_point = 0;  // nothing to buy at home
    // The multiplication comes first on purpose: 28 / 100 in whole numbers is 0. With a max_hp of
    // 100 this gives 28.
    d.hp = d.max_hp * 28 / 100;
    g.start("World_Jungle");
    // Looks four times a second whether the home screen is up and gives up after 480 × 0.25 = 120
    // seconds, so a bot that never gets home fails the checks below instead of looping for ever.
    for (int i = 0; i < 480 && g.tree().current_screen_name() != "Home"; ++i) g.step_seconds(0.25);
    // Built by hand because this game does not go through play(). The two counts are 0 because
    // nothing here reads them.
    const Played p{bot->actions(), d, 0, 0, g.tree().current_screen_name()};
    // The lambda runs only when the check fails. It lists the bot's actions without the touches,
    // which would bury the rest.
    EXPECT_TRUE(has_action(p, "heading home to heal"))
        << p.screen << "\n"
        << [&] {
               std::string all;
               for (const auto& a : p.actions)
                   if (a.find("touch") == std::string::npos) all += a + "\n";
               return all;
           }();
    EXPECT_TRUE(has_action(p, "press World_Jungle/HUD/GatePopup/Btn_Ok"));
    EXPECT_EQ(p.screen, "Home") << [&] {
        std::string all;
        for (const auto& a : p.actions)
            if (a.find("touch") == std::string::npos) all += a + "\n";
        return all;
    }();
    EXPECT_EQ(d.hp, d.max_hp);
}

// Two separate games with one seed must agree in every action and in the whole record, not just in
// the score. Anything that draws on the clock, on addresses or on state left over from the first
// game would show up here.
TEST(Autoplay, TheSameSeedPlaysTheSameGame) {
    const Played a = play(11, 90.0), b = play(11, 90.0);
    EXPECT_EQ(a.actions, b.actions);
    EXPECT_EQ(a.record, b.record);
    EXPECT_EQ(a.kills, b.kills);
}

TEST(SoakCheck, EachBrokenInvariantIsNamed) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing.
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
    // The null screen leaves just the record to be checked. The default record must hold first, or
    // the cases below, each a default record with one field changed, would prove nothing about
    // their own field.
    EXPECT_FALSE(bonewild::broken_invariant(nullptr, fine));
    fine.items.push_back({"Item_Club_1", 10, 280});
    // The counterpart of the "weapon not owned" case: the same weapon worn, but listed among the
    // items, is no breach.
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
    // Asks afresh at each call, with the screen of that moment, because the screen changes twice
    // below.
    auto breach = [&g, &d] { return bonewild::broken_invariant(g.tree().current_screen(), d); };
    auto* hero = dynamic_cast<bonewild::Fighter*>(
        dynamic_cast<bonewild::World&>(*g.tree().current_screen()).things().find("Player"));
    ASSERT_TRUE(hero);
    // 0 counts as a breach for a living hero just as -4 does. The order matters: the last round
    // leaves -4 in the record, which the check on the game-over screen expects to find.
    for (std::int64_t hp : {0, -4}) {
        d.hp = hp;
        auto why = breach();
        EXPECT_TRUE(why && why->find("a living hero at " + std::to_string(hp)) != std::string::npos)
            << hp << ": " << why.value_or("no breach");
    }
    // Kills the hero directly, with hit points still at -4. The same record that was a breach a
    // moment ago now holds, so the answer depends on the hero's state and not on the number alone.
    hero->_death();
    // The message dereferences the result only when the check fails, that is when there is a
    // breach to show.
    EXPECT_FALSE(breach()) << *breach();
    g.step_seconds(2.5);
    ASSERT_EQ(g.tree().current_screen_name(), "GameOver");
    EXPECT_EQ(d.hp, -4);
    EXPECT_FALSE(breach()) << *breach();
    g.step_seconds(2.5);
    ASSERT_EQ(g.tree().current_screen_name(), "World_Home");
    EXPECT_FALSE(breach());
    // Back in World_Home the hero is alive again, so the allowance made for a death must have
    // ended.
    d.hp = -1;
    EXPECT_TRUE(breach());
}

TEST(SoakCheck, AThingOutsideTheWorldIsCaughtWithTheMinute) {
    HeadlessGame g(3);
    // Added as a service node before the start, so that its minutes count from the beginning of
    // the run.
    auto* check = static_cast<bonewild::SoakCheck*>(
        g.tree().add_service_node(std::make_unique<bonewild::SoakCheck>()));
    g.start("World_Jungle");
    // 100 seconds contain one full minute, so one check has been made and has passed.
    g.step_seconds(100.0);
    EXPECT_EQ(check->minutes(), 1);
    EXPECT_FALSE(check->failed());
    auto& world = dynamic_cast<bonewild::World&>(*g.tree().current_screen());
    // Placed 500 to the right of the world's far edge, after the first check. The 21 seconds that
    // follow bring the run to 121, just past the second minute, which is why the log names minute
    // 2.
    world.things().spawn("Drop_Bone", world.max_pos().x + 500.0, world.min_pos().y);
    g.step_seconds(21.0);
    EXPECT_TRUE(check->failed());
    EXPECT_TRUE(g.log().contains("soak: minute 2 of the run with --seed 3"));
}

// The program: a breach stops the run at the minute that found it, with exit code 1; a sound
// run goes to its last frame and exits 0.
TEST(SoakCheck, TheProgramStopsAtTheBreachWithItsSeedAndMinute) {
    bonewild::testing::TempDir d;
    // Level 150 is out of range from the very first frame, yet it is reported only at the check
    // that ends minute 1. At 60 frames a second that is frame 3600, half of the 7200 asked for.
    d.write(bonewild::GlobalData::kFileName,
            R"({"lv":150,"hp":100,"max_hp":100,"xp":0,"bone_point":10,"skulls":[],"items":[]})");
    const std::string data = " --data-dir '" + d.path().string() + "'";
    auto bad = bonewild::testing::run_bonewild(
        "--headless --autoplay --soak-check --seed 4 --frames 7200" + data);
    EXPECT_EQ(bad.exit_code, 1) << bad.output;
    EXPECT_NE(bad.output.find("soak: minute 1 of the run with --seed 4"), std::string::npos)
        << bad.output;
    EXPECT_NE(bad.output.find("Ran 3600 frames"), std::string::npos) << bad.output;

    // A new directory, so that the sound run does not load the broken record. Its 3700 frames go
    // just past 3600, so one check is made before it ends.
    bonewild::testing::TempDir fresh;
    auto good = bonewild::testing::run_bonewild(
        "--headless --autoplay --soak-check --seed 4 --frames 3700 --data-dir '" +
        fresh.path().string() + "'");
    EXPECT_EQ(good.exit_code, 0) << good.output;
    EXPECT_NE(good.output.find("all held"), std::string::npos) << good.output;
}

TEST(BalanceReport, ARunAddsItsLineAndTheReportIsDrawnFromEveryLine) {
    HeadlessGame g(5);
    auto* bot = static_cast<bonewild::Autoplay*>(
        g.tree().add_service_node(std::make_unique<bonewild::Autoplay>()));
    g.start();
    g.step_seconds(120.0);
    ASSERT_GE(bot->stats().level_at.size(), 1u);
    EXPECT_GT(bot->stats().bones_spent, 0);      // the club
    EXPECT_GE(bot->stats().minutes.size(), 2u);  // the starts of minutes 0 and 1
    const std::string out = g.dir.file("out");
    // The same figures are written under seeds 5 and 6, giving the file its first two lines. The
    // bad line is then the third, and the report must still count 2 runs and seeds 5–6 although
    // seed 7 was passed with 0 seconds.
    ASSERT_TRUE(bonewild::write_balance_report(g.log(), bot->stats(), out, 5, 120));
    ASSERT_TRUE(bonewild::write_balance_report(g.log(), bot->stats(), out, 6, 120));
    // A run of no game time adds nothing; a line that is no run is left out, with a log line.
    {
        std::ofstream lines(g.dir.file("out/balance/runs.jsonl"), std::ios::app);
        lines << "{\"seed\": 9}\n";
    }
    ASSERT_TRUE(bonewild::write_balance_report(g.log(), bot->stats(), out, 7, 0));
    EXPECT_TRUE(g.log().contains("line 3 of"));
    const std::string md = g.dir.read("out/BALANCE.md");
    EXPECT_NE(md.find("2 headless autoplay runs from a fresh record, seeds 5–6"), std::string::npos)
        << md;
    // No king was met in these runs, so the row shows a count of 0 and dashes in place of times.
    EXPECT_NE(md.find("| King_Gorilla | Jungle | 0 | — | — |"), std::string::npos);
    for (const char* f : {"kings", "levels", "bones", "deaths", "worlds", "weapons"})
        EXPECT_GT(std::filesystem::file_size(g.dir.file("out/balance/" + std::string(f) + ".png")),
                  0u)
            << f;
}

TEST(BalanceReport, ARunRecordReadsBackAsItWasWritten) {
    bonewild::BalanceRun run{42, 3600.5, {}};
    // Every list gets at least one entry and the fractions are ones a double holds exactly, such
    // as 61.5 and 900.25, so rounding cannot blur the comparison.
    run.stats.level_at = {{1, 0.0}, {2, 61.5}};
    run.stats.kings = {{"King_Gorilla", "Skull_Kong", 900.25, 300.0}};
    run.stats.deaths = 2;
    run.stats.bones_earned = 300;
    run.stats.bones_spent = 40;
    run.stats.bones_lost = 100;
    run.stats.world_seconds = {{"World_Jungle", 1200.0}};
    run.stats.kills = {{"World_Jungle", 30}};
    run.stats.minutes = {{-1, 1, 0, 0, 0, 0}, {0, 2, 10, 5, 0, 0}};
    std::string why;
    auto back = bonewild::decode_balance_run(bonewild::encode_balance_run(run), why);
    ASSERT_TRUE(back) << why;
    // Compares the two texts, which covers every field that is written out without naming each
    // one.
    EXPECT_EQ(bonewild::encode_balance_run(*back), bonewild::encode_balance_run(run));
    // In turn: no text at all, a list in place of an object, missing fields, and a seed of the
    // wrong type.
    for (const char* bad : {"", "[]", "{\"seed\": 1}", "{\"seed\": \"x\", \"seconds\": 1}"})
        EXPECT_FALSE(bonewild::decode_balance_run(bad, why)) << bad;
}

TEST(BalanceReport, QuantilesInterpolateBetweenTheSortedValues) {
    struct Case {
        std::vector<double> values;
        double q, want;
    };
    // The place in the sorted values is q × (n − 1). For {1, 2, 3, 4} at 0.5 that is 1.5, halfway
    // between 2 and 3, so 2.5; for {0, 10} at 0.1 it is 0.1 of the way, so 1. An empty list gives
    // 0, and a q below 0 or above 1 gives the smallest or the largest value.
    const Case cases[] = {
        {{}, 0.5, 0},      {{7}, 0.9, 7},     {{3, 1, 2}, 0.5, 2}, {{1, 2, 3, 4}, 0.5, 2.5},
        {{0, 10}, 0.1, 1}, {{0, 10}, 0.9, 9}, {{5, 1}, -1, 1},     {{5, 1}, 2, 5}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(bonewild::quantile(c.values, c.q), c.want);
}

}  // namespace

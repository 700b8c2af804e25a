// A world's start, its spawn timer and its king summons, headless and seeded.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "globals/world_catalogue.h"
#include "scenes/HUD.h"
#include "scenes/Things.h"
#include "scenes/kit/thing_factory.h"
#include "scenes/worlds/World.h"
#include "scenes/worlds/world_spawns.h"
#include "tests/scenes/screen_driver.h"

namespace bonewild {
// Test names show the world, not the row's bytes.
void PrintTo(const WorldSpawns& row, std::ostream* os) {
    *os << row.world;
}
}  // namespace bonewild

namespace bonewild::testing {
namespace {

struct WorldGame : ScreenDriver {
    explicit WorldGame(const std::string& world, std::uint64_t seed = 1) : ScreenDriver(false) {
        this->seed = seed;
        build();
        start(world);
    }
    bool ok() { return dynamic_cast<World*>(screen()) != nullptr; }
    World& world() { return *dynamic_cast<World*>(screen()); }
    // The things of one family ("Mob", "King", "Drop") now in the container.
    std::vector<std::string> family(const std::string& f) {
        std::vector<std::string> out;
        for (const auto& c : world().things().children()) {
            const Blueprint* bp = thing_factory(*ctx)->blueprints().match(c->name());
            if (bp && bp->family == f) out.push_back(c->name());
        }
        return out;
    }
    int count(const std::string& type) {
        int n = 0;
        for (const auto& c : world().things().children())
            n += c->name().find(type) != std::string::npos;
        return n;
    }
};

TEST(World, TheSpawnTimerFirstTicksFourSecondsAfterTheStart) {
    // The ghost town makes a creature on every tick.
    WorldGame g("World_GhostTown");
    ASSERT_TRUE(g.ok());
    g.step_seconds(3.9);
    EXPECT_TRUE(g.family("Mob").empty());
    g.step_seconds(0.2);
    EXPECT_EQ(g.family("Mob").size(), 1u);
    g.step_seconds(4 * 5);
    EXPECT_EQ(g.family("Mob").size(), 6u);
}

TEST(World, TheJunglesKingComesAtTheEighthKillOnly) {
    WorldGame g("World_Jungle");
    EXPECT_EQ(g.world().summoned_king(), "King_Gorilla");
    for (int kill = 1; kill <= 7; ++kill) g.world()._on_Player_kill();
    g.step();
    EXPECT_EQ(g.count("King_Gorilla"), 0);
    g.world()._on_Player_kill();
    EXPECT_EQ(g.count("King_Gorilla"), 0);  // it joins at the end of the frame
    g.step();
    EXPECT_EQ(g.count("King_Gorilla"), 1);
    EXPECT_TRUE(g.shown("HUD/KingIsComing"));
    for (int kill = 9; kill <= 20; ++kill) g.world()._on_Player_kill();
    g.step();
    EXPECT_EQ(g.count("King_Gorilla"), 1);
    EXPECT_EQ(g.world().cnt_kill, 20);
    EXPECT_EQ(g.el<platform::Label>("HUD/KillCounter/Cnt")->text(), "20 / 8");
}

TEST(World, AWorldEnteredAgainCountsFromZero) {
    WorldGame g("World_Jungle");
    for (int kill = 0; kill < 5; ++kill) g.world()._on_Player_kill();
    g.tree().change_screen("Start");
    g.step();
    g.tree().change_screen("World_Jungle");
    g.step();
    EXPECT_EQ(g.world().cnt_kill, 0);
    EXPECT_EQ(g.el<platform::Label>("HUD/KillCounter/Cnt")->text(), "0 / 8");
}

TEST(World, TwoSeededRunsOfAWorldAreTheSame) {
    auto run = [](std::uint64_t seed) {
        WorldGame g("World_Jungle", seed);
        g.step_seconds(4 * 12 + 0.1);
        std::vector<std::string> seen;
        for (const auto& c : g.world().things().children())
            seen.push_back(c->name() + " " + std::to_string(c->position().x) + " " +
                           std::to_string(c->position().y));
        return seen;
    };
    const auto a = run(3), b = run(3);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, run(4));
}

TEST(World, RandomPointsStayInsideTheBounds) {
    WorldGame g("World_Jungle");
    const auto lo = g.world().min_pos(), hi = g.world().max_pos();
    for (int i = 0; i < 2000; ++i) {
        const auto p = g.world().random_position();
        ASSERT_TRUE(p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y) << p.x << " " << p.y;
    }
}

TEST(World, EnteringTheBackHomeZoneOpensTheGatePopupAndPausesTheWorld) {
    WorldGame g("World_Jungle");
    auto* hero = g.world().things().find("Player");
    auto* zone = g.world().things().find("Zone_BackHome");
    ASSERT_TRUE(hero && zone);
    hero->set_position(zone->position());
    g.step(2);
    EXPECT_TRUE(g.shown("HUD/GatePopup"));
    EXPECT_TRUE(g.tree().paused());
    EXPECT_EQ(g.el<platform::Label>("HUD/GatePopup/Title")->key(), "POPUP_GATE_TITLE_BACK_HOME");
    EXPECT_EQ(g.el<platform::Label>("HUD/GatePopup/Desc")->key(), "POPUP_GATE_DESC_BACK_HOME");
    g.press("HUD/GatePopup/Btn_Cancel");
    EXPECT_FALSE(g.shown("HUD/GatePopup"));
    EXPECT_FALSE(g.tree().paused());
    g.step(5);  // still inside: nothing new
    EXPECT_FALSE(g.shown("HUD/GatePopup"));
    hero->set_position(zone->position() + platform::Vec2{200, 0});
    g.step(2);
    hero->set_position(zone->position());
    g.step(2);
    EXPECT_TRUE(g.shown("HUD/GatePopup"));
}

// One test per world, so that they run side by side.
class EachWorld : public ::testing::TestWithParam<WorldSpawns> {};

std::string world_test_name(const ::testing::TestParamInfo<WorldSpawns>& info) {
    return std::string(info.param.world);
}

// Every world's creatures: how often and which, as its row of the spawn table says. The
// creatures fight and die now: each is counted in the frame after the tick that made it, and
// the hero is given hit points enough to outlive the hardest world (at the top level, where no
// level-up sets them back to 100).
TEST_P(EachWorld, SpawnsItsOwnCreaturesAtItsOwnCadence) {
    const WorldSpawns& row = GetParam();
    WorldGame g(std::string(row.world));
    ASSERT_TRUE(g.ok());
    g.record().hp = g.record().max_hp = 1'000'000'000;
    g.record().lv = HUD::kTopLevel;
    constexpr int kTicks = 25;
    std::set<std::string> mobs;
    g.step_seconds(0.1);
    for (int tick = 0; tick < kTicks; ++tick) {
        g.step_seconds(World::kSpawnPeriod);
        ASSERT_TRUE(g.ok()) << g.screen_name();
        for (const auto& name : g.family("Mob")) mobs.insert(name);
    }
    if (row.creature_count == 0)
        EXPECT_TRUE(mobs.empty());
    else if (row.spawn_draw == kEveryTick)
        EXPECT_EQ(mobs.size(), static_cast<std::size_t>(kTicks));
    else
        EXPECT_TRUE(mobs.size() > 0 && mobs.size() < static_cast<std::size_t>(kTicks))
            << mobs.size();
    for (const auto& name : mobs) {
        bool listed = false;
        for (int i = 0; i < row.creature_count; ++i)
            listed |= name.find(row.creatures[i].type) != std::string::npos;
        EXPECT_TRUE(listed) << name;
    }
}

// Every world with a king: none before its kill target, one at it, none after; the kings
// that stand from the start are there at once, and kills summon nothing more.
TEST_P(EachWorld, SummonsItsKingExactlyAtItsKillTarget) {
    const WorldRow* row = nullptr;
    for (const WorldRow& w : kWorldCatalogue)
        if (w.scene == GetParam().world) row = &w;
    ASSERT_NE(row, nullptr);
    if (row->king.empty()) GTEST_SKIP() << "no king";
    WorldGame g(std::string(row->scene));
    ASSERT_TRUE(g.ok());
    const std::string king(row->king);
    g.step();
    EXPECT_EQ(g.count(king), row->king_at_start ? 1 : 0);
    const std::int64_t target = row->kill.value_or(0);
    for (std::int64_t kill = 1; kill <= target + 3; ++kill) {
        g.world()._on_Player_kill();
        g.step();
        const int expected = row->king_at_start || kill >= target ? 1 : 0;
        ASSERT_EQ(g.count(king), expected) << "after kill " << kill;
    }
    EXPECT_EQ(g.family("King").size(), 1u);
}

// Many spawn ticks, each thing they make freed at once: every kind of the world's row comes,
// each about as often as its weight says, and one pickup in four is a heart.
TEST_P(EachWorld, DrawsItsKindsByWeightAndOneHeartInFour) {
    const WorldSpawns& row = GetParam();
    WorldGame g(std::string(row.world), 7);
    ASSERT_TRUE(g.ok());
    // Far out of the world, the hero picks nothing up before it is counted.
    g.world().things().find("Player")->set_position({-1e6, -1e6});
    g.step();
    std::map<std::string, int> made;
    constexpr int kTicks = 1200;
    std::set<std::string> seen;
    for (const auto& c : g.world().things().children()) seen.insert(c->name());
    for (int tick = 0; tick < kTicks; ++tick) {
        g.world()._on_SpawnMobTimer_timeout();
        g.step();
        for (const auto& thing : g.world().things().children()) {
            const std::string name = thing->name();
            // Effects (a pickup's landing dust) are not the tick's own.
            if (!seen.insert(name).second || name.starts_with("Effect_")) continue;
            bool listed = false;
            for (int k = 0; k < row.creature_count; ++k)
                if (name.find(row.creatures[k].type) != std::string::npos) {
                    ++made[std::string(row.creatures[k].type)];
                    listed = true;
                }
            for (const char* drop : {"Drop_Heart", "Drop_Bone"})
                if (name.starts_with(drop)) ++made[drop], listed = true;
            EXPECT_TRUE(listed) << name;
            thing->queue_free();
        }
    }
    int creatures = 0, weights = 0;
    for (int k = 0; k < row.creature_count; ++k) {
        creatures += made[std::string(row.creatures[k].type)];
        weights += row.creatures[k].weight;
    }
    for (int k = 0; k < row.creature_count; ++k) {
        const auto& c = row.creatures[k];
        SCOPED_TRACE(std::string(c.type));
        const double share = double(made[std::string(c.type)]) / std::max(creatures, 1);
        EXPECT_NEAR(share, double(c.weight) / weights, 0.08);
    }
    const int pickups = made["Drop_Heart"] + made["Drop_Bone"];
    EXPECT_NEAR(double(pickups) / kTicks, 1.0 / (kPickupDraw + 1), 0.05);
    EXPECT_NEAR(double(made["Drop_Heart"]) / pickups, 1.0 / (kPickupKindDraw + 1), 0.06);
}

INSTANTIATE_TEST_SUITE_P(World, EachWorld, ::testing::ValuesIn(kWorldSpawns), world_test_name);

TEST(World, TheDangerousBridgeWarnsOfItsDragonFromTheStart) {
    WorldGame g("World_DangerousBridge");
    ASSERT_TRUE(g.ok());
    g.step();
    EXPECT_EQ(g.count("King_Dragon"), 1);
    EXPECT_TRUE(g.shown("HUD/KingIsComing"));
    EXPECT_EQ(g.el<platform::Label>("HUD/KillCounter/Cnt")->text(), "0 / 1");
    WorldGame grandpa("World_GrandpaHouse");
    ASSERT_TRUE(grandpa.ok());
    grandpa.step();
    EXPECT_EQ(grandpa.count("King_Grandpa"), 1);
    EXPECT_FALSE(grandpa.shown("HUD/KingIsComing"));
    EXPECT_FALSE(grandpa.shown("HUD/KillCounter"));
}

}  // namespace
}  // namespace bonewild::testing

// How creatures walk: only while "Run" plays, to a point they stop at, inside the bounds,
// facing where they go, on waits drawn from their ranges, to random points by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/timer.h"
#include "tests/scenes/mobs/mob_world.h"

namespace bonewild::testing {
namespace {

bool within(platform::Vec2 a, platform::Vec2 b, double d) {
    return std::abs(a.x - b.x) <= d && std::abs(a.y - b.y) <= d;
}

// Running, it walks straight to its point and stops steering within half a pixel; idle, it
// stands whatever its point.
TEST(MobWalk, WalksOnlyWhileRunPlaysAndStopsWithinHalfAPixel) {
    MobWorld g;
    Mob* pig = g.started("Mob_Pig");
    const platform::Vec2 from = pig->position();
    pig->_run();
    pig->target_pos = from + platform::Vec2{16, 12};  // 20 px: about half a second
    g.step_seconds(0.25);
    EXPECT_NEAR(pig->position().distance_to(from), pig->params.speed * 0.25, 1.0);
    g.step_seconds(0.5);
    EXPECT_TRUE(within(pig->position(), pig->target_pos, Actor::kArrived));
    EXPECT_EQ(pig->direction, platform::Vec2{});
    EXPECT_EQ(pig->clip(), "Run");
    pig->_idle();
    const platform::Vec2 at = pig->position();
    EXPECT_EQ(pig->target_pos, at);
    pig->target_pos = at + platform::Vec2{100, 0};
    g.step_seconds(0.5);
    EXPECT_EQ(pig->position(), at);
}

// Held inside MinPos–MaxPos on every step: made outside, walking beyond, and dead.
TEST(MobWalk, IsHeldInsideTheBoundsOnEveryStep) {
    MobWorld g;
    const platform::Vec2 lo = g.world().min_pos(), hi = g.world().max_pos();
    Mob* outside = g.mob("Mob_Pig", platform::Vec2{lo.x - 50, hi.y + 70} - g.hero_at());
    g.step();
    EXPECT_EQ(outside->position(), (platform::Vec2{lo.x, hi.y}));
    Mob* walker = g.started("Mob_Pig", platform::Vec2{lo.x + 10, 400} - g.hero_at());
    walker->_run();
    walker->target_pos = {lo.x - 500, 400};
    g.step_seconds(1);
    EXPECT_EQ(walker->position().x, lo.x);
    walker->_death();
    walker->set_position({hi.x + 30, 400});
    g.step();
    EXPECT_EQ(walker->position().x, hi.x);
}

// A point to the right mirrors the picture, to the left unmirrors it, straight above or below
// leaves it as it was.
TEST(MobWalk, FacesItsTargetAndKeepsItsFacingForAPointStraightAbove) {
    MobWorld g;
    Mob* pig = g.started("Mob_Pig");
    const platform::Vec2 at = pig->position();
    pig->target_pos = at + platform::Vec2{30, 0};
    pig->_toggle_looking();
    EXPECT_TRUE(pig->facing_right());
    pig->target_pos = at + platform::Vec2{0, -30};
    pig->_toggle_looking();
    EXPECT_TRUE(pig->facing_right());
    pig->target_pos = at + platform::Vec2{-30, 5};
    pig->_toggle_looking();
    EXPECT_FALSE(pig->facing_right());
    pig->target_pos = at + platform::Vec2{0, 30};
    pig->_toggle_looking();
    EXPECT_FALSE(pig->facing_right());
}

// The one-shot waits: idle 1.0–3.8 s, run 1.8–4.2 s, a new direction 1.8–4.8 s, death 1.2 s.
TEST(MobWalk, DrawsItsWaitsFromTheirRanges) {
    MobWorld g;
    Mob* pig = g.started("Mob_Pig");
    struct Range {
        const char* timer;
        double lo, hi;
        double min = 1e9, max = 0;
    };
    Range ranges[] = {{"IdleTimer", Actor::kIdleMin, Actor::kIdleMax},
                      {"RunTimer", Actor::kRunMin, Actor::kRunMax},
                      {"DirectionTimer", Actor::kDirectionMin, Actor::kDirectionMax}};
    EXPECT_EQ(Actor::kIdleMin, 1.0);
    EXPECT_EQ(Actor::kIdleMax, 3.8);
    EXPECT_EQ(Actor::kRunMin, 1.8);
    EXPECT_EQ(Actor::kRunMax, 4.2);
    EXPECT_EQ(Actor::kDirectionMin, 1.8);
    EXPECT_EQ(Actor::kDirectionMax, 4.8);
    for (int i = 0; i < 300; ++i) {
        pig->_idle();
        pig->_run();
        for (Range& r : ranges) {
            const double left = pig->timer(r.timer)->time_left();
            r.min = std::min(r.min, left);
            r.max = std::max(r.max, left);
        }
    }
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.timer);
        EXPECT_GE(r.min, r.lo);
        EXPECT_LE(r.max, r.hi);
        EXPECT_LT(r.min, r.lo + 0.1);
        EXPECT_GT(r.max, r.hi - 0.1);
    }
    pig->_death();
    EXPECT_EQ(pig->timer("DeathTimer")->time_left(), Actor::kDeathDelay);
    for (const char* t : {"CommonTimer", "AttackTimer", "IdleTimer", "RunTimer", "DirectionTimer"})
        EXPECT_TRUE(pig->timer(t)->is_stopped()) << t;
}

// When its run time is up, a wolf runs again and a pig goes idle; a new direction is drawn
// whatever it does, and only a running creature walks to it.
TEST(MobWalk, RunTimeEndsByTypeAndNewDirectionsComeWhateverItDoes) {
    MobWorld g;
    Mob* wolf = g.started("Mob_Wolf");
    Mob* pig = g.started("Mob_Pig", kAway + platform::Vec2{-120, 0});
    wolf->_on_RunTimer_timeout();
    pig->_on_RunTimer_timeout();
    EXPECT_EQ(wolf->clip(), "Run");
    EXPECT_EQ(pig->clip(), "Idle");
    const platform::Vec2 at = pig->position();
    pig->_on_DirectionTimer_timeout();
    EXPECT_NE(pig->target_pos, at);
    EXPECT_FALSE(pig->timer("DirectionTimer")->is_stopped());
    g.step_seconds(0.5);
    EXPECT_EQ(pig->position(), at);
}

// Random points: a hostile creature's inside the bounds; a friend's within 150 px of the hero
// it sees, or anywhere in the bounds widened by 150 px when a building hides the hero.
TEST(MobWalk, RandomPointsByTheCreaturesSide) {
    MobWorld g;
    const platform::Vec2 lo = g.world().min_pos(), hi = g.world().max_pos();
    const platform::Vec2 roam{Mob::kFriendRoam, Mob::kFriendRoam};
    auto span = [](Mob& m, int draws, platform::Vec2& min, platform::Vec2& max) {
        min = {1e9, 1e9};
        max = {-1e9, -1e9};
        for (int i = 0; i < draws; ++i) {
            m._set_random_target_pos();
            min = {std::min(min.x, m.target_pos.x), std::min(min.y, m.target_pos.y)};
            max = {std::max(max.x, m.target_pos.x), std::max(max.y, m.target_pos.y)};
        }
    };
    platform::Vec2 min, max;
    Mob* pig = g.started("Mob_Pig");
    span(*pig, 400, min, max);
    EXPECT_TRUE(min.x >= lo.x && min.y >= lo.y && max.x <= hi.x && max.y <= hi.y);
    EXPECT_TRUE(within(min, lo, 40) && within(max, hi, 40));
    Mob* seeing = g.started("Mob_Friend_Rabbit", {0, -60});
    span(*seeing, 400, min, max);
    EXPECT_TRUE(within(min, g.hero_at() - roam, 10) && within(max, g.hero_at() + roam, 10));
    g.place("Building_House", "Building_House_9", {0, -20});
    g.step(2);
    span(*seeing, 400, min, max);
    EXPECT_TRUE(within(min, lo - roam, 40) && within(max, hi + roam, 40));
    EXPECT_TRUE(min.x < lo.x && max.y > hi.y);
}

// A hunter runs to where its prey stands when it runs, unless a building hides it: then to a
// random point.
TEST(MobWalk, AHunterRunsToItsPreyUnlessSceneryHidesIt) {
    MobWorld g;
    Mob* monkey = g.started("Mob_Monkey", {0, -60});
    ASSERT_TRUE(monkey->prey_list.contains(&g.hero()));
    monkey->_run();
    EXPECT_EQ(monkey->target_pos, g.hero_at());
    g.place("Building_House", "Building_House_9", {0, -20});
    g.step(2);
    monkey->_run();
    EXPECT_NE(monkey->target_pos, g.hero_at());
}

}  // namespace
}  // namespace bonewild::testing

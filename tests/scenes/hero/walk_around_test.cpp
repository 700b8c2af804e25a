// Walking around scenery, when the player turns it on: the hero reaches a point behind a row of
// trees where the straight walk stops, without stopping to strike them; a touch the straight walk
// reaches walks the same straight line; with no way round it walks straight as ever; and a
// seeded game with no path to follow ends as the straight walk's does.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "globals/settings.h"
#include "scenes/devtools/autoplay/Autoplay.h"
#include "tests/scenes/hero/hero_world.h"

using bonewild::testing::HeroWorld;
using platform::Vec2;

namespace {

// The hero in open ground: the layout's things within `radius` of it are gone.
void clear_around(HeroWorld& w, double radius) {
    bonewild::Player& hero = w.hero();
    for (const auto& thing : w.things().children())
        if (thing.get() != &hero && thing->position().distance_to(hero.position()) < radius)
            thing->queue_free();
    w.step();
}

// A row of trees 12 px apart (no gap to squeeze through) across the way, `ahead` px to the
// right of the hero, from `from` to `to` px below it.
void tree_row(HeroWorld& w, double ahead, double from, double to) {
    int n = 0;
    for (double dy = from; dy <= to; dy += 12)
        w.place("Nature_Tree", "Nature_Tree_Row" + std::to_string(n++), {ahead, dy});
    w.step(2);
}

// The hero's walk to `d` from where it stands, for `seconds`: where it is at each step.
std::vector<Vec2> walk(HeroWorld& w, Vec2 d, double seconds) {
    w.touch_screen(w.on_screen(w.hero_at() + d));
    std::vector<Vec2> at;
    for (int i = 0; i < int(seconds * 60); ++i) {
        w.step();
        at.push_back(w.hero_at());
    }
    return at;
}

bool arrived(HeroWorld& w, Vec2 target) {
    const Vec2 at = w.hero_at();
    return std::abs(at.x - target.x) < 1.5 && std::abs(at.y - target.y) < 1.5;
}

// The hero's path grid, once walking around is on and a first touch has built it.
const platform::PathGrid& grid_after_a_touch(HeroWorld& w) {
    w.hero().set_walk_around(true);
    walk(w, {30, 0}, 0.1);
    return w.hero().path_grid();
}

}  // namespace

TEST(HeroWalkAround, ItReachesAPointBehindARowOfTreesWhereTheStraightWalkStops) {
    for (const bool around : {false, true}) {
        SCOPED_TRACE(around ? "walking around" : "straight");
        HeroWorld w;
        clear_around(w, 160);
        tree_row(w, 40, -60, 84);  // the short way round is above it
        bonewild::Player& hero = w.hero();
        hero.set_walk_around(around);
        const Vec2 start = hero.position(), target = start + Vec2{90, 0};
        const std::int64_t xp = w.ctx->data().userData.xp;
        w.touch_screen(w.on_screen(target));
        bool in_reach = false;  // a tree, at any step
        for (int i = 0; i < 6 * 60; ++i) {
            w.step();
            in_reach = in_reach || !hero.target_list.empty();
        }
        if (!around) {
            EXPECT_LT(hero.position().x, start.x + 40 - 10) << "stopped at the row";
            EXPECT_FALSE(arrived(w, target));
            continue;
        }
        EXPECT_TRUE(arrived(w, target)) << hero.position().x << "," << hero.position().y;
        EXPECT_EQ(hero.clip(), "Idle");
        EXPECT_FALSE(in_reach) << "it keeps the trees out of its reach";
        EXPECT_EQ(w.ctx->data().userData.xp, xp) << "it passed the trees without a strike";
        EXPECT_TRUE(hero.waypoints().empty()) << "the walk is over";
    }
}

// Wherever the straight walk goes unhindered, walking around takes the very same steps: open
// ground, a line that passes a tree close by, a walk right into a tree (to strike it).
TEST(HeroWalkAround, ItRefusesNothingTheStraightWalkAllows) {
    struct Case {
        Vec2 d;
        const char* what;
    };
    for (const Case c : {Case{{-30, -70}, "open ground"}, Case{{0, 60}, "past a tree"},
                         Case{{-40, 0}, "into a tree"}, Case{{90, 0}, "behind the row, cut off"}}) {
        SCOPED_TRACE(c.what);
        std::vector<Vec2> walks[2];
        for (const bool around : {false, true}) {
            HeroWorld w;
            clear_around(w, 160);
            // 14 px beside the line down: not in the way, but in reach.
            w.place("Nature_Tree", "Nature_Tree_Near", {14, 30});
            w.place("Nature_Tree", "Nature_Tree_Ahead", {-40, 0});
            // A closed pen of trees round the last target: no way in.
            for (int i = 0; i < 24; ++i) {
                const double a = i * 2 * std::numbers::pi / 24;
                w.place("Nature_Tree", "Nature_Tree_Pen" + std::to_string(i),
                        Vec2{90, 0} + Vec2{std::cos(a), std::sin(a)} * 40);
            }
            w.step(2);
            w.hero().set_walk_around(around);
            walks[around] = walk(w, c.d, 3);
            EXPECT_TRUE(w.hero().waypoints().empty());
        }
        EXPECT_EQ(walks[0], walks[1]);
    }
}

// With the search given no room at all, a touch behind the row walks straight into it.
TEST(HeroWalkAround, WithNoPathFoundItWalksStraight) {
    std::vector<Vec2> walks[2];
    for (const bool around : {false, true}) {
        HeroWorld w;
        clear_around(w, 160);
        tree_row(w, 40, -60, 60);
        w.hero().set_walk_around(around);
        w.hero().set_path_search_limit(0);
        walks[around] = walk(w, {90, 0}, 3);
    }
    EXPECT_EQ(walks[0], walks[1]);
}

// The grid holds the world's scenery: the layout's trees and rocks, and a tree that joined after
// it was built (it is built again).
TEST(HeroWalkAround, TheGridHoldsTheWorldsScenery) {
    HeroWorld w;
    bonewild::Player& hero = w.hero();
    const platform::PathGrid& grid = grid_after_a_touch(w);
    ASSERT_TRUE(grid.built());
    std::size_t scenery = 0;
    for (const auto& thing : w.things().children()) {
        const std::string& n = thing->name();
        if (!n.starts_with("Nature_") && !n.starts_with("Object_") && !n.starts_with("Building_"))
            continue;
        auto* body = dynamic_cast<platform::StaticBody*>(thing.get());
        if (!body) continue;
        ++scenery;
        EXPECT_TRUE(grid.closed_at(body->shape_center())) << n;
    }
    EXPECT_GT(scenery, 50u);
    EXPECT_EQ(grid.obstacle_count(), scenery);
    const Vec2 spot = hero.position() + Vec2{0, -50};
    const Vec2 centre = spot + Vec2{0, -3};
    ASSERT_FALSE(grid.closed_at(centre));
    w.place("Nature_Tree", "Nature_Tree_Late", {0, -50});
    w.step(2);
    walk(w, {30, 0}, 0.1);
    EXPECT_EQ(grid.obstacle_count(), scenery + 1);
    EXPECT_TRUE(grid.closed_at(centre));
}

// A tree whose shape is switched off, with no node joining or leaving, is off the grid at the
// next touch, and back on it when switched on again, also after another tree joined meanwhile.
TEST(HeroWalkAround, TheGridFollowsAShapeSwitchedOffAndOn) {
    HeroWorld w;
    const platform::PathGrid& grid = grid_after_a_touch(w);
    ASSERT_TRUE(grid.built());
    const std::size_t scenery = grid.obstacle_count();
    platform::StaticBody* tree = nullptr;
    for (const auto& thing : w.things().children())
        if (auto* b = dynamic_cast<platform::StaticBody*>(thing.get());
            b && b->shape_enabled() && thing->name().starts_with("Nature_"))
            tree = b;
    ASSERT_NE(tree, nullptr);
    tree->set_shape_enabled(false);
    walk(w, {-30, 0}, 0.1);
    EXPECT_EQ(grid.obstacle_count(), scenery - 1);
    w.place("Nature_Tree", "Nature_Tree_Late", {0, -50});
    w.step(2);
    walk(w, {30, 0}, 0.1);
    EXPECT_EQ(grid.obstacle_count(), scenery);
    tree->set_shape_enabled(true);
    walk(w, {-30, 0}, 0.1);
    EXPECT_EQ(grid.obstacle_count(), scenery + 1);
}

// A seeded game in which walking around is on but no search may expand a cell plays exactly as
// the straight walk: the grid and the checks change nothing of the game.
TEST(HeroWalkAround, ASeededGameWithNoPathToFollowEndsInTheSameRecord) {
    bonewild::UserData records[2];
    for (const bool around : {false, true}) {
        bonewild::testing::HeadlessGame g(13);
        g.tree().add_service_node(std::make_unique<bonewild::Autoplay>());
        g.start();
        for (int frame = 0; frame < 150 * 60; ++frame) {
            if (platform::Node* screen = g.tree().current_screen())
                if (auto* hero = screen->find_as<bonewild::Player>("Things/Player")) {
                    hero->set_walk_around(around);
                    hero->set_path_search_limit(0);
                }
            g.step();
        }
        records[around] = g.ctx->data().userData;
    }
    EXPECT_GT(records[0].xp + records[0].lv * 1000, 0);
    EXPECT_EQ(records[0], records[1]);
}

// The hero follows the player's setting: a world entered with it on walks around, and a change
// made while the hero stands there (the pause menu's settings) holds at once.
TEST(HeroWalkAround, TheHeroFollowsThePlayersSetting) {
    HeroWorld off;
    EXPECT_FALSE(off.hero().walk_around()) << "off by default";
    off.ctx->settings().set_walk_around(true);
    EXPECT_TRUE(off.hero().walk_around());
    off.ctx->settings().set_walk_around(false);
    EXPECT_FALSE(off.hero().walk_around());
    HeroWorld on("", [](HeroWorld& w) { w.ctx->settings().set_walk_around(true); });
    EXPECT_TRUE(on.hero().walk_around());
}

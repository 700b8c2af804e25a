// Moves: swept shapes stopped short of the first body met, never through it.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/physics/area.h"
#include "platform/physics/body.h"
#include "platform/physics/space.h"
#include "tests/platform/physics/space_fixture.h"

using namespace platform;
using namespace physics_testing;

TEST(Moves, MoveStopsAtTheFirstCollisionAndDoesNotSlide) {
    Space w;
    auto* mover = w.add<MovingBody>({0, 0}, "Mover", Shape::circle(5));
    auto* near_wall = w.add<StaticBody>({50, 0}, "Near", Shape::rect(10, 200));
    w.add<StaticBody>({80, 0}, "Far", Shape::rect(10, 200));
    w.step();

    // Diagonal motion into a wall: the body stops short of it on the line of its motion.
    const Vec2 motion{100, 40};
    Collision c = mover->move_and_collide(motion);
    ASSERT_TRUE(c);
    EXPECT_EQ(c.collider, near_wall);
    EXPECT_NEAR(c.normal.x, -1, 1e-12);
    EXPECT_NEAR(c.normal.y, 0, 1e-12);
    const Vec2 p = mover->position();
    EXPECT_NEAR(p.x, 40, 0.02);  // wall face at 45, radius 5
    EXPECT_LE(p.x, 40);
    EXPECT_NEAR(p.y, 40 * p.x / 100, 1e-9);  // no slide along the wall
    EXPECT_NEAR((c.travel + c.remainder).x, motion.x, 1e-9);
    EXPECT_NEAR((c.travel + c.remainder).y, motion.y, 1e-9);

    // Pushing on stays put; moving along or away is free.
    EXPECT_TRUE(mover->move_and_collide({10, 0}));
    EXPECT_NEAR(mover->position().x, p.x, 1e-9);
    EXPECT_FALSE(mover->move_and_collide({0, 30}));
    EXPECT_FALSE(mover->move_and_collide({-20, 0}));
    EXPECT_NEAR(mover->position().x, p.x - 20, 1e-9);

    // A body standing in the way before the wall is the one hit.
    auto* rock = w.add<StaticBody>({32, p.y + 30}, "Rock", Shape::circle(4));
    w.step();
    c = mover->move_and_collide({100, 0});
    EXPECT_EQ(c.collider, rock);
    EXPECT_NEAR(mover->position().x, 32 - 9, 0.02);
}

TEST(Moves, FastBodiesDoNotTunnelThroughThinWalls) {
    struct Case {
        const char* what;
        Shape shape;
        Vec2 step;  // motion per call
        int calls;
    };
    const Case cases[] = {
        {"radius 3 at 300 px/s", Shape::circle(3), {300.0 / 60, 0}, 120},
        {"a long frame of 0.5 s", Shape::circle(3), {150, 0}, 4},
        {"one huge jump", Shape::circle(3), {1e5, 0}, 1},
        {"steep diagonal", Shape::circle(3), {40, 3}, 20},
        {"small rectangle", Shape::rect(2, 2), {300, -7}, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Space w;
        auto* shot = w.add<MovingBody>({0, 0}, "Shot", k.shape);
        auto* wall = w.add<StaticBody>({100, 0}, "Wall", Shape::rect(4, 400));
        w.step();
        Collision last;
        for (int i = 0; i < k.calls; ++i)
            if (Collision c = shot->move_and_collide(k.step)) last = c;
        EXPECT_EQ(last.collider, wall);
        EXPECT_LT(shot->position().x + k.shape.half_extents().x, 98.0 + 1e-9);
        EXPECT_GT(shot->position().x, 90.0);
    }
}

TEST(Moves, ABodyThatStartsInsideAnotherIsNotPushedButCanLeave) {
    Space w;
    auto* mob = w.add<MovingBody>({0, 0}, "Mob", Shape::circle(8));
    w.add<StaticBody>({4, 0}, "Tree", Shape::circle(8));
    w.step();
    Collision c = mob->move_and_collide({3, 0});  // deeper: refused
    EXPECT_TRUE(c);
    EXPECT_EQ(mob->position(), (Vec2{0, 0}));
    EXPECT_FALSE(mob->move_and_collide({-30, 0}));  // away: free
    EXPECT_EQ(mob->position(), (Vec2{-30, 0}));
    c = mob->move_and_collide({60, 0});  // back in from outside: stopped at the surface
    EXPECT_TRUE(c);
    EXPECT_NEAR(mob->position().x, 4 - 16, 0.02);
}

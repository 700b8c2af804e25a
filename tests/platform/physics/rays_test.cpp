// Rays: the first body a segment meets.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/physics/area.h"
#include "platform/physics/body.h"
#include "platform/physics/space.h"
#include "tests/platform/physics/space_fixture.h"

using namespace platform;
using namespace physics_testing;

TEST(Rays, RayReturnsTheFirstBodySkipsIgnoredOnesAndNeverAnArea) {
    Space w;
    auto* caster = w.add<MovingBody>({0, 0}, "Caster", Shape::circle(6));
    auto* friend_ = w.add<MovingBody>({20, 0}, "Friend", Shape::circle(5));
    auto* building = w.add<StaticBody>({300, 0}, "Building", Shape::rect(100, 300));
    auto* target = w.add<MovingBody>({400, 0}, "Target", Shape::circle(5));
    w.add<Area>({10, 0}, "Area", Shape::circle(50));
    w.step();
    PhysicsSpace& s = w.space();

    auto hit = s.cast_ray({0, 0}, {400, 0}, kAllLayers, caster);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, friend_);
    EXPECT_NEAR(hit->point.x, 15, 1e-9);

    const Node* ignore[] = {caster, friend_};
    hit = s.cast_ray({0, 0}, {400, 0}, kAllLayers, ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, building);
    EXPECT_NEAR(hit->point.x, 250, 1e-9);
    EXPECT_NEAR(hit->fraction, 250.0 / 400, 1e-12);
    EXPECT_EQ(hit->normal, (Vec2{-1, 0}));

    // From the target back: the building again, from its other side.
    hit = s.cast_ray({400, 0}, {0, 0}, kAllLayers, target);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, building);
    EXPECT_NEAR(hit->point.x, 350, 1e-9);

    // Over the top of everything, or a mask that names nothing there: none.
    EXPECT_FALSE(s.cast_ray({0, -200}, {400, -200}, kAllLayers, caster));
    EXPECT_FALSE(s.cast_ray({0, 0}, {400, 0}, layer_bit(5), caster));
    // Not ignoring the caster: the segment starts inside it.
    hit = s.cast_ray({0, 0}, {400, 0}, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, caster);
    EXPECT_EQ(hit->fraction, 0);
    // Bad input meets nothing and says so.
    EXPECT_FALSE(s.cast_ray({NAN, 0}, {1, 1}, kAllLayers));
    EXPECT_TRUE(w.log().contains("not a number"));
}

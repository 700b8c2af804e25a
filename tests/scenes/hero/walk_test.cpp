// Touch to walk: a press on the world's touch catcher, turned into a world point through the
// view in force at that moment; the hero turns to the target's side, runs and goes idle on
// arrival; it is held inside the world's bounds; a dead hero no longer walks.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/sprite.h"
#include "platform/render/view.h"
#include "platform/ui/control.h"
#include "scenes/InputHelper.h"
#include "scenes/worlds/world_names.h"
#include "tests/scenes/hero/hero_world.h"

using bonewild::testing::HeroWorld;
using platform::Vec2;

namespace {

bool mirrored(HeroWorld& w) {
    return w.el<platform::Sprite>("Things/Player/Sprite")->flip_h();
}

}  // namespace

TEST(HeroWalk, ATouchLeadsTheHeroToTheWorldPointUnderItAndItGoesIdleThere) {
    HeroWorld w;
    bonewild::Player& hero = w.hero();
    EXPECT_EQ(hero.clip(), "Idle");
    EXPECT_FALSE(mirrored(w)) << "actors face left";
    struct Leg {
        Vec2 screen;
        bool right;
    };
    // Right and down, then left and up: the hero faces each target's side.
    for (const Leg leg : {Leg{{420, 230}, true}, Leg{{200, 120}, false}}) {
        // The touch lands on the touch catcher, under the HUD.
        ASSERT_NE(
            dynamic_cast<bonewild::InputHelper*>(platform::control_at(*w.screen(), leg.screen)),
            nullptr);
        const Vec2 expected = w.ctx->views().screen_to_world(leg.screen);
        w.touch_screen(leg.screen);
        EXPECT_EQ(hero.target_pos, expected);
        EXPECT_EQ(hero.clip(), "Run");
        EXPECT_EQ(mirrored(w), leg.right);
        EXPECT_EQ(hero.facing_right(), leg.right);
        const double far = hero.position().distance_to(expected);
        w.step_seconds(far / hero.params.speed + 0.2);
        EXPECT_EQ(hero.clip(), "Idle");
        EXPECT_LT(std::abs(hero.position().x - expected.x), 1.5);
        EXPECT_LT(std::abs(hero.position().y - expected.y), 1.5);
        EXPECT_EQ(hero.target_pos, hero.position()) << "idle forgets the walk";
    }
}

TEST(HeroWalk, ATouchStraightAboveOrBelowKeepsTheFacing) {
    HeroWorld w;
    bonewild::Player& hero = w.hero();
    w.touch_screen(w.on_screen(hero.position() + Vec2{40, 0}));
    w.step_seconds(1.5);
    ASSERT_TRUE(mirrored(w));
    for (double dy : {-50.0, 60.0}) {
        const Vec2 p = w.on_screen(hero.position() + Vec2{0, dy});
        ASSERT_EQ(w.ctx->views().screen_to_world(p).x, hero.position().x);
        w.touch_screen(p);
        EXPECT_EQ(hero.clip(), "Run");
        EXPECT_TRUE(mirrored(w)) << dy;
        w.step_seconds(1.5);
    }
}

// The point comes from the view in force when the touch is heard, not from one kept earlier.
TEST(HeroWalk, TheTouchGoesThroughTheViewInForceThen) {
    HeroWorld w;
    auto* zoomed = w.world().add_new<platform::View>("CloseView");
    zoomed->set_zoom(2);
    zoomed->set_target(&w.hero());
    w.step();
    ASSERT_EQ(w.ctx->views().current(), zoomed);
    const Vec2 p{500, 300};
    const Vec2 expected = zoomed->screen_to_world(p);
    w.touch_screen(p);
    EXPECT_EQ(w.hero().target_pos, expected);
    EXPECT_NE(expected, w.world().find_as<platform::View>("View")->screen_to_world(p));
}

TEST(HeroWalk, TheHeroIsHeldInsideTheBoundsAndPushesOnAtTheEdge) {
    HeroWorld w;
    bonewild::Player& hero = w.hero();
    const Vec2 lo = w.world().min_pos(), hi = w.world().max_pos();
    // The corner's scenery is cleared away: nothing to strike or to stop at.
    for (const auto& thing : w.things().children())
        if (thing.get() != &hero && thing->position().distance_to({lo.x, hi.y}) < 100)
            thing->queue_free();
    hero.set_position({lo.x + 20, hi.y - 20});
    w.step(2);
    // The ground shows beyond the bounds: the far corner lies outside them.
    const Vec2 corner = w.ctx->views().screen_to_world({1, 359});
    ASSERT_LT(corner.x, lo.x);
    ASSERT_GT(corner.y, hi.y);
    w.touch_screen({1, 359});
    w.step_seconds(2);
    EXPECT_EQ(hero.position().x, lo.x);
    EXPECT_EQ(hero.position().y, hi.y);
    EXPECT_EQ(hero.clip(), "Run") << "it never arrives";

    // Moved out by anything else, it is back inside at the next step, dead or alive.
    hero._death();
    hero.set_position({hi.x + 300, lo.y - 300});
    w.step();
    EXPECT_EQ(hero.position().x, hi.x);
    EXPECT_EQ(hero.position().y, lo.y);
}

TEST(HeroWalk, ADeadHeroIgnoresTouches) {
    HeroWorld w;
    bonewild::Player& hero = w.hero();
    hero._death();
    const Vec2 at = hero.position(), target = hero.target_pos;
    w.touch_screen({600, 40});
    w.step_seconds(1);
    EXPECT_EQ(hero.clip(), "Death");
    EXPECT_EQ(hero.target_pos, target);
    EXPECT_EQ(hero.position(), at);
    EXPECT_FALSE(mirrored(w));
}

// A walk into something solid goes on pushing against it until something else happens.
TEST(HeroWalk, AWalkIntoARockPushesOnAgainstIt) {
    HeroWorld w;
    bonewild::Player& hero = w.hero();
    const Vec2 start = hero.position();
    w.place("Object_BigRock", "Object_BigRock_9", {60, 0});  // 38 px wide
    w.step();
    w.touch_screen(w.on_screen(start + Vec2{120, 0}));
    w.step_seconds(2);
    const Vec2 stopped = hero.position();
    EXPECT_NEAR(stopped.x, start.x + 60 - 19 - 5, 0.1);  // its side, less the hero's body
    w.step_seconds(1);
    EXPECT_EQ(hero.clip(), "Run");
    EXPECT_EQ(hero.position(), stopped);
}

// Every world's layout has its touch catcher wired to its hero.
TEST(HeroWalk, EveryWorldsHeroHearsATouch) {
    HeroWorld w;
    for (const char* name : bonewild::kWorldNames) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(w.tree().change_screen(name));
        w.step(2);
        bonewild::Player& hero = w.hero();
        const Vec2 p = w.on_screen(hero.position()) + Vec2{50, 20};
        const Vec2 expected = w.ctx->views().screen_to_world(p);
        w.touch_screen(p);
        EXPECT_EQ(hero.target_pos, expected);
        EXPECT_EQ(hero.clip(), "Run");
        EXPECT_TRUE(hero.facing_right());
    }
}

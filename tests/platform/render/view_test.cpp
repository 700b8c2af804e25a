// The world view: screen and world points, following, limits, which view is in force.
#include <gtest/gtest.h>

#include "platform/render/screen_layer.h"
#include "platform/render/view.h"
#include "tests/support/headless_game.h"

using namespace platform;
using bonewild::testing::RuntimeFixture;

namespace {

void expect_near(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

}  // namespace

TEST(View, ScreenPointMapsToWorldPointUnderMovedAndZoomedView) {
    View v;
    v.set_screen_size({640, 360});
    v.set_position({1000, 500});
    v.set_zoom(2);
    // The middle of the screen is the centre; one screen pixel is half a world pixel.
    expect_near(v.screen_to_world({320, 180}), {1000, 500});
    expect_near(v.screen_to_world({0, 0}), {840, 410});
    expect_near(v.screen_to_world({420, 200}), {1050, 510});
    expect_near(v.world_to_screen(v.screen_to_world({17, 333})), {17, 333});
}

TEST(View, FollowsTargetInsideLimits) {
    Node world;
    auto* hero = world.add_new<Node>("Player");
    auto* view = world.add_new<View>();
    view->set_screen_size({640, 360});
    view->set_target(hero);
    view->set_limits({0, 0, 2000, 1000});

    hero->set_position({1000, 500});
    expect_near(view->center(), {1000, 500});
    hero->set_position({100, 990});  // near the bottom-left corner: held at the edges
    expect_near(view->center(), {320, 820});
    expect_near(view->screen_to_world({0, 360}), {0, 1000});

    view->set_zoom(4);  // a smaller visible part may come closer to the edge
    expect_near(view->center(), {100, 955});

    view->set_limits({0, 0, 300, 100});  // smaller than the screen: centred
    view->set_zoom(1);
    expect_near(view->center(), {150, 50});
}

TEST(View, LastCurrentViewIsInForceAndScreenLayerIsNotMoved) {
    RuntimeFixture f;
    Views& views = f.ctx->views();
    EXPECT_EQ(views.current(), nullptr);
    expect_near(views.screen_to_world({12, 34}), {12, 34});  // no view: screen is world

    View* a = nullptr;
    View* b = nullptr;
    ScreenLayer* hud = nullptr;
    f.tree().register_screen("S", [&](Context&) {
        auto s = std::make_unique<Node>();
        a = s->add_new<View>("A");
        b = s->add_new<View>("B");
        hud = s->add_new<ScreenLayer>("HUD");
        return s;
    });
    ASSERT_TRUE(f.tree().start_screen("S"));
    a->set_position({320, 180});
    b->set_position({1320, 180});
    EXPECT_EQ(views.current(), b);
    expect_near(views.screen_to_world({0, 0}), {1000, 0});
    a->set_current(true);
    EXPECT_EQ(views.current(), a);
    b->set_current(false);
    a->set_current(false);
    EXPECT_EQ(views.current(), nullptr);
    b->set_current(true);
    EXPECT_EQ(views.current(), b);
    EXPECT_EQ(hud->transform().zoom, 1.0);
    expect_near(hud->transform().apply({5, 6}), {5, 6});

    a->set_zoom(0);  // refused
    EXPECT_EQ(a->zoom(), 1.0);
    EXPECT_TRUE(f.log().contains("zoom"));

    b->queue_free();
    f.ctx->step_frames(1);
    EXPECT_EQ(views.current(), nullptr);  // a is not current any more
    f.tree().clear();
    EXPECT_EQ(views.current(), nullptr);
}

// Window points to logical coordinates: scaling, centring and the letterbox bars.
#include <gtest/gtest.h>

#include "platform/frontend/sdl_input.h"
#include "platform/render/canvas_viewport.h"

using namespace platform;

TEST(Viewport, FitsWithBarsOnTheLongSides) {
    struct Case {
        Vec2 window;
        double scale;
        Vec2 offset;
    };
    const Case cases[] = {
        {{1280, 720}, 2, {0, 0}},  // exactly 16:9
        {{640, 360}, 1, {0, 0}},   // the logical size itself
        {{1000, 720},
         1000.0 / 640,
         {0, (720 - 360 * 1000.0 / 640) / 2}},  // too tall: bars above and below
        {{1920, 720}, 2, {320, 0}},             // too wide: bars left and right
        {{320, 180}, 0.5, {0, 0}},              // smaller than logical
    };
    for (const auto& c : cases) {
        Viewport v = fit_viewport(c.window);
        EXPECT_DOUBLE_EQ(v.scale, c.scale) << c.window.x << "x" << c.window.y;
        EXPECT_DOUBLE_EQ(v.offset.x, c.offset.x) << c.window.x << "x" << c.window.y;
        EXPECT_DOUBLE_EQ(v.offset.y, c.offset.y) << c.window.x << "x" << c.window.y;
    }
}

TEST(Viewport, MapsWindowPointsToLogicalAndDropsTheBars) {
    Viewport v = fit_viewport({1920, 720});  // bars 320 px wide on both sides
    struct Case {
        Vec2 window;
        std::optional<Vec2> logical;
    };
    const Case cases[] = {
        {{320, 0}, Vec2{0, 0}},        // the logical area's top left corner
        {{960, 360}, Vec2{320, 180}},  // the centre
        {{1599, 719}, Vec2{639.5, 359.5}},
        {{319, 100}, std::nullopt},   // left bar
        {{0, 360}, std::nullopt},     // where SDL clamps a finger in the left bar
        {{1600, 100}, std::nullopt},  // right bar, first pixel
        {{1919, 719}, std::nullopt},
        {{960, 720}, std::nullopt},  // below the window
        {{960, -1}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = v.to_logical(c.window);
        ASSERT_EQ(got.has_value(), c.logical.has_value()) << c.window.x << "," << c.window.y;
        if (got) {
            EXPECT_EQ(*got, *c.logical);
        }
    }
}

TEST(Viewport, AnEmptyWindowMapsNothing) {
    Viewport v = fit_viewport({0, 0});
    EXPECT_FALSE(v.to_logical({0, 0}).has_value());
    EXPECT_FALSE(fit_viewport({1280, -5}).to_logical({10, 10}).has_value());
}

TEST(TouchPress, CountsEachTapOnceAndIgnoresBarsAndOtherButtons) {
    using S = PointerPress::Source;
    const Vec2 window{1920, 720};  // bars 320 px wide on both sides
    struct Case {
        const char* what;
        PointerPress press;
        std::optional<Vec2> logical;
    };
    const Case cases[] = {
        {"left mouse press", {S::Mouse, false, true, {960, 360}}, Vec2{320, 180}},
        {"mouse press made from a touch", {S::Mouse, true, true, {960, 360}}, std::nullopt},
        {"right mouse press", {S::Mouse, false, false, {960, 360}}, std::nullopt},
        {"finger", {S::Finger, false, true, {0.5, 0.5}}, Vec2{320, 180}},
        {"finger made from the mouse", {S::Finger, true, true, {0.5, 0.5}}, std::nullopt},
        {"finger near the top left of the picture",
         {S::Finger, false, true, {0.25, 0}},
         Vec2{80, 0}},
        {"finger in the left bar, clamped to the edge",
         {S::Finger, false, true, {0, 0.5}},
         std::nullopt},
        {"finger in the right bar", {S::Finger, false, true, {0.9, 0.5}}, std::nullopt},
        {"mouse in the left bar", {S::Mouse, false, true, {100, 360}}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto ev = touch_press(c.press, window);
        ASSERT_EQ(ev.has_value(), c.logical.has_value()) << c.what;
        if (ev) {
            EXPECT_EQ(ev->kind, InputEvent::Kind::TouchPress) << c.what;
            EXPECT_EQ(ev->screen, *c.logical) << c.what;
        }
    }
}

// Window points to logical coordinates: scaling, centring and the letterbox bars.
#include <gtest/gtest.h>

#include "platform/canvas_viewport.h"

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

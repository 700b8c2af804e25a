// The browser's keys and pointers give the desktop's events: the same actions and held
// directions, and no touch in the letterbox bars.
#include "platform/web/web_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

std::vector<InputEvent> keys(WebKeys& k, std::string_view code, bool down, bool repeat = false,
                             bool shift = false) {
    std::vector<InputEvent> out;
    k.key(code, down, repeat, shift, out);
    return out;
}

TEST(WebInput, KeysGiveActionsAndTheHeldDirection) {
    WebKeys k;
    auto e = keys(k, "ArrowRight", true);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].kind, InputEvent::Kind::ActionPress);
    EXPECT_EQ(e[0].action, Action::Right);
    EXPECT_EQ(e[1].kind, InputEvent::Kind::Move);
    EXPECT_EQ(e[1].move, (Vec2{1, 0}));
    // W by its place: a diagonal of two keys.
    e = keys(k, "KeyW", true);
    EXPECT_EQ(e.back().move, (Vec2{1, -1}));
    // A repeat moves the focus again and holds nothing new; a second down counts once.
    e = keys(k, "KeyW", true, true);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].action, Action::Up);
    EXPECT_TRUE(keys(k, "KeyW", true).empty());
    keys(k, "ArrowRight", false);
    EXPECT_EQ(k.held(), (Vec2{0, -1}));
    // Confirm does not repeat; Shift+Tab goes back through the buttons; unknown keys do nothing.
    keys(k, "Enter", true);
    EXPECT_TRUE(keys(k, "Enter", true, true).empty());
    EXPECT_EQ(keys(k, "Tab", true, false, true).at(0).action, Action::Previous);
    EXPECT_EQ(keys(k, "KeyP", true).at(0).action, Action::Pause);
    EXPECT_TRUE(keys(k, "KeyQ", true).empty());
    EXPECT_TRUE(keys(k, "ArrowLeft", false).empty()) << "a key never pressed is never let go";
    // Hidden page: everything let go at once.
    std::vector<InputEvent> out;
    k.release_all(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].move, (Vec2{0, 0}));
}

TEST(WebInput, APressInTheBarsIsNoTouch) {
    // 1000 x 720: the picture is 1000 x 562.5, with bars of 78.75 above and below.
    const Vec2 page{1000, 720};
    struct Case {
        Vec2 at;
        bool touch;
        Vec2 logical;
    };
    for (const Case& c : std::vector<Case>{{{500, 30}, false, {}},
                                           {{500, 700}, false, {}},
                                           {{500, 78}, false, {}},
                                           {{0, 78.75}, true, {0, 0}},
                                           {{500, 360}, true, {320, 180}},
                                           {{999, 641}, true, {639.36, 359.84}}}) {
        const auto ev = web_touch(c.at, page);
        ASSERT_EQ(ev.has_value(), c.touch) << c.at.x << ", " << c.at.y;
        if (!ev) continue;
        EXPECT_EQ(ev->kind, InputEvent::Kind::TouchPress);
        EXPECT_NEAR(ev->screen.x, c.logical.x, 1e-9);
        EXPECT_NEAR(ev->screen.y, c.logical.y, 1e-9);
    }
    EXPECT_FALSE(web_touch({10, 10}, {0, 0})) << "a canvas of no size takes no touch";
}

}  // namespace
}  // namespace platform

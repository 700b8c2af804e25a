// The keyboard's focus on the real screens: it shows at the first action, moves between the
// buttons a touch could reach (an open popup holds it), Confirm presses what it is on, Back
// closes the top popup, a touch hides it, and the window draws a frame around it.
#include <gtest/gtest.h>

#include "platform/frontend/frame.h"
#include "platform/frontend/sdl_canvas.h"
#include "platform/ui/focus.h"
#include "tests/scenes/screen_driver.h"

using bonewild::testing::ScreenDriver;
using platform::Action;

namespace {

struct FocusScreens : ScreenDriver {
    platform::FocusNavigator& focus() { return *ctx->focus(); }
    void key(Action a) {
        tree().push_input(platform::InputEvent::press(a));
        step();
    }
    // The focused button's path below the screen, "" for none, "(hidden)" when not shown.
    std::string on() {
        const platform::Button* b = focus().focused();
        if (!b) return "";
        if (!focus().shown()) return "(hidden)";
        std::string path = b->name();
        for (const platform::Node* p = b->parent(); p && p != screen(); p = p->parent())
            path = p->name() + "/" + path;
        return path;
    }
};

}  // namespace

TEST(Focus, ShowsOnTheFirstButtonThenMovesTheWayPressed) {
    FocusScreens s;
    s.start("Option");
    EXPECT_EQ(s.on(), "");
    // The first press only shows where the focus is.
    s.key(Action::Down);
    EXPECT_EQ(s.on(), "SettingsBtn");
    const std::pair<Action, const char*> walk[] = {
        {Action::Down, "Review"},
        {Action::Down, "Others"},
        {Action::Down, "Reset"},
        {Action::Down, "BackBtn"},
        {Action::Down, "BackBtn"},  // nothing further down
        {Action::Left, "BackBtn"},  // nor to the left
        {Action::Up, "Reset"},
        {Action::Right, "Reset"},
        {Action::Up, "Others"},
        {Action::Previous, "Review"},
        {Action::Previous, "SettingsBtn"},
        {Action::Previous, "BackBtn"},  // round
        {Action::Next, "SettingsBtn"},
    };
    for (auto [action, expected] : walk) {
        s.key(action);
        EXPECT_EQ(s.on(), expected) << platform::action_name(action);
    }
    EXPECT_EQ(s.screen_name(), "Option") << "moving the focus presses nothing";
}

TEST(Focus, AnOpenPopupHoldsItAndBackClosesThePopup) {
    FocusScreens s;
    s.start("Option");
    for (int i = 0; i < 4; ++i) s.key(Action::Down);
    ASSERT_EQ(s.on(), "Reset");
    s.key(Action::Confirm);
    ASSERT_TRUE(s.shown("ConfirmPopup")) << "Confirm pressed Reset";
    // The popup covers Reset: within the frame the focus is on the popup's first button.
    EXPECT_EQ(s.on(), "ConfirmPopup/Btn_Ok");
    for (Action a : {Action::Up, Action::Down}) {
        s.key(a);
        EXPECT_EQ(s.on(), "ConfirmPopup/Btn_Ok") << "nothing above or below inside the popup";
    }
    s.key(Action::Right);
    EXPECT_EQ(s.on(), "ConfirmPopup/Btn_Cancel");
    s.key(Action::Next);
    EXPECT_EQ(s.on(), "ConfirmPopup/Btn_Ok") << "Next goes round the popup's two buttons only";
    s.key(Action::Back);
    EXPECT_FALSE(s.shown("ConfirmPopup"));
    EXPECT_FALSE(s.shown("ConfirmBg")) << "the dim background goes with it";
    EXPECT_EQ(s.on(), "SettingsBtn") << "the focus goes back to the screen";
    EXPECT_EQ(s.record().lv, 1);
    // With nothing open, Back presses the screen's own Back.
    s.key(Action::Back);
    s.step();
    EXPECT_EQ(s.screen_name(), "Start");
}

TEST(Focus, ConfirmPressesAsATouchWould) {
    FocusScreens s;
    s.start("Option");
    for (int i = 0; i < 4; ++i) s.key(Action::Next);
    ASSERT_EQ(s.on(), "Reset");
    s.key(Action::Confirm);
    s.key(Action::Confirm);  // the confirmation's OK
    EXPECT_TRUE(s.shown("ResultBg")) << "the reset was confirmed";
    EXPECT_NE(s.save_file().find("\"lv\""), std::string::npos);
    // On the title screen, Start enters the home world.
    s.ctx->tree().change_screen("Start");
    s.step();
    s.key(Action::Confirm);
    EXPECT_EQ(s.on(), "Start") << "the first press shows the focus and presses nothing";
    s.key(Action::Confirm);
    s.step();
    EXPECT_EQ(s.screen_name(), "World_Home");
}

TEST(Focus, ATouchHidesItAndTheNextActionOnlyShowsItAgain) {
    FocusScreens s;
    s.start("Option");
    for (int i = 0; i < 3; ++i) s.key(Action::Down);
    ASSERT_EQ(s.on(), "Others");
    s.touch(5, 5);  // on the background: nothing happens but the touch
    EXPECT_EQ(s.on(), "(hidden)");
    s.key(Action::Confirm);
    EXPECT_EQ(s.on(), "Others");
    EXPECT_FALSE(s.shown("OthersPopup")) << "a hidden focus presses nothing";
    s.key(Action::Confirm);
    EXPECT_TRUE(s.shown("OthersPopup"));
}

// The frame around the focused button is what the window shows, over everything else; a
// hidden focus draws nothing.
TEST(Focus, TheWindowDrawsAFrameAroundTheFocusedButton) {
    FocusScreens s;
    s.start("Option");
    auto frame_pixel = [&] {
        platform::SoftwareCanvas surface(s.log(), platform::kLogicalSize);
        surface.canvas().begin_frame();
        platform::draw_frame(*s.ctx, surface.canvas());
        const platform::Rect r = s.el("Reset")->global_rect();
        return surface.pixel(static_cast<int>(r.x + r.w / 2), static_cast<int>(r.y - 2));
    };
    const std::uint32_t before = frame_pixel();
    for (int i = 0; i < 4; ++i) s.key(Action::Down);
    ASSERT_EQ(s.on(), "Reset");
    const auto c = platform::FocusNavigator::kHighlight;
    const std::uint32_t highlight =
        0xff000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | std::uint32_t(c.b);
    EXPECT_NE(before, highlight);
    EXPECT_EQ(frame_pixel(), highlight);
    s.touch(5, 5);
    EXPECT_EQ(frame_pixel(), before);
}

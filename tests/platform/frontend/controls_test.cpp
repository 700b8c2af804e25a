// The keyboard and game controllers fed as SDL events: which action each key and button gives,
// the direction held, repeats, the stick's dead zone, directions and focus pushes, and letting
// go of everything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frontend/sdl_controls.h"
#include "tests/support/sdl_events.h"

using namespace platform;
using namespace bonewild::testing;

namespace {

// The events as text: "key confirm", "move 1,0".
std::vector<std::string> feed(SdlControls& c, const std::vector<SDL_Event>& events) {
    std::vector<InputEvent> out;
    for (const SDL_Event& e : events) c.handle(e, out);
    std::vector<std::string> text;
    for (const InputEvent& ev : out) {
        if (ev.kind == InputEvent::Kind::ActionPress)
            text.push_back("key " + std::string(action_name(ev.action)));
        else if (ev.kind == InputEvent::Kind::Move)
            text.push_back("move " + std::to_string(ev.move.x).substr(0, 6) + "," +
                           std::to_string(ev.move.y).substr(0, 6));
        else
            text.push_back("touch");
    }
    return text;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(Controls, EachKeyAndButtonGivesItsAction) {
    struct Case {
        SDL_Event down;
        Lines expected;
    };
    const Case cases[] = {
        {key_event(SDL_SCANCODE_UP, true), {"key up", "move 0.0000,-1.000"}},
        {key_event(SDL_SCANCODE_S, true), {"key down", "move 0.0000,1.0000"}},
        {key_event(SDL_SCANCODE_A, true), {"key left", "move -1.000,0.0000"}},
        {key_event(SDL_SCANCODE_RIGHT, true), {"key right", "move 1.0000,0.0000"}},
        {key_event(SDL_SCANCODE_RETURN, true), {"key confirm"}},
        {key_event(SDL_SCANCODE_KP_ENTER, true), {"key confirm"}},
        {key_event(SDL_SCANCODE_SPACE, true), {"key confirm"}},
        {key_event(SDL_SCANCODE_ESCAPE, true), {"key back"}},
        {key_event(SDL_SCANCODE_BACKSPACE, true), {"key back"}},
        {key_event(SDL_SCANCODE_TAB, true), {"key next"}},
        {key_event(SDL_SCANCODE_TAB, true, false, KMOD_LSHIFT), {"key previous"}},
        {key_event(SDL_SCANCODE_Q, true), {}},
        {key_event(SDL_SCANCODE_F11, true), {}},
        {button_event(SDL_CONTROLLER_BUTTON_DPAD_UP, true), {"key up", "move 0.0000,-1.000"}},
        {button_event(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), {"key left", "move -1.000,0.0000"}},
        {button_event(SDL_CONTROLLER_BUTTON_A, true), {"key confirm"}},
        {button_event(SDL_CONTROLLER_BUTTON_B, true), {"key back"}},
        {button_event(SDL_CONTROLLER_BUTTON_BACK, true), {"key back"}},
        {button_event(SDL_CONTROLLER_BUTTON_START, true), {"key pause"}},
        {key_event(SDL_SCANCODE_P, true), {"key pause"}},
        {button_event(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true), {"key next"}},
        {button_event(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true), {"key previous"}},
        {button_event(SDL_CONTROLLER_BUTTON_X, true), {}},
    };
    for (const Case& c : cases) {
        SdlControls controls;
        EXPECT_EQ(feed(controls, {c.down}), c.expected)
            << (c.down.type == SDL_KEYDOWN ? "key " : "button ")
            << (c.down.type == SDL_KEYDOWN ? int(c.down.key.keysym.scancode)
                                           : int(c.down.cbutton.button));
    }
}

TEST(Controls, DirectionsAddUpAndLetGoKeyByKey) {
    SdlControls c;
    EXPECT_EQ(feed(c, {key_event(SDL_SCANCODE_RIGHT, true), key_event(SDL_SCANCODE_W, true)}),
              (Lines{"key right", "move 1.0000,0.0000", "key up", "move 1.0000,-1.000"}));
    // Two keys for the same way: it holds until both let go.
    EXPECT_EQ(feed(c, {key_event(SDL_SCANCODE_D, true), key_event(SDL_SCANCODE_RIGHT, false)}),
              (Lines{"key right"}));
    EXPECT_EQ(feed(c, {key_event(SDL_SCANCODE_D, false)}), (Lines{"move 0.0000,-1.000"}));
    // Opposite ways cancel out.
    EXPECT_EQ(feed(c, {key_event(SDL_SCANCODE_DOWN, true)}),
              (Lines{"key down", "move 0.0000,0.0000"}));
    // A release of a key never pressed here (held when the window opened) changes nothing.
    EXPECT_EQ(feed(c, {key_event(SDL_SCANCODE_LEFT, false)}), (Lines{}));
    EXPECT_EQ(feed(c, {key_event(SDL_SCANCODE_UP, false)}), (Lines{}))
        << "W still holds up, so nothing changes";
    EXPECT_EQ(feed(c, {key_event(SDL_SCANCODE_W, false)}), (Lines{"move 0.0000,1.0000"}));
}

TEST(Controls, FocusMovesRepeatButPressesDoNot) {
    SdlControls c;
    EXPECT_EQ(
        feed(c, {key_event(SDL_SCANCODE_DOWN, true), key_event(SDL_SCANCODE_DOWN, true, true),
                 key_event(SDL_SCANCODE_TAB, true), key_event(SDL_SCANCODE_TAB, true, true),
                 key_event(SDL_SCANCODE_RETURN, true), key_event(SDL_SCANCODE_RETURN, true, true),
                 key_event(SDL_SCANCODE_ESCAPE, true), key_event(SDL_SCANCODE_ESCAPE, true, true)}),
        (Lines{"key down", "move 0.0000,1.0000", "key down", "key next", "key next", "key confirm",
               "key back"}));
}

TEST(Controls, TheStickHoldsOneOfSixteenDirectionsPastItsDeadZone) {
    SdlControls c;
    // Inside the dead zone: nothing.
    EXPECT_EQ(feed(c, {axis_event(SDL_CONTROLLER_AXIS_LEFTX, 6000),
                       axis_event(SDL_CONTROLLER_AXIS_LEFTY, -4000)}),
              (Lines{}));
    // A third of the way right and a little down: right, without a focus push.
    EXPECT_EQ(feed(c, {axis_event(SDL_CONTROLLER_AXIS_LEFTY, 1000),
                       axis_event(SDL_CONTROLLER_AXIS_LEFTX, 11000)}),
              (Lines{"move 1.0000,0.0000"}));
    // Pushed down and right at 30 degrees: the nearest of the 16 (22.5), and one focus push.
    EXPECT_EQ(feed(c, {axis_event(SDL_CONTROLLER_AXIS_LEFTX, 28000),
                       axis_event(SDL_CONTROLLER_AXIS_LEFTY, 16000)}),
              (Lines{"key right", "move 0.9240,0.3830"}));
    // Further the same way pushes nothing more; the other axis taking over pushes again.
    EXPECT_EQ(feed(c, {axis_event(SDL_CONTROLLER_AXIS_LEFTX, 32767)}), (Lines{}));
    EXPECT_EQ(feed(c, {axis_event(SDL_CONTROLLER_AXIS_LEFTX, 0),
                       axis_event(SDL_CONTROLLER_AXIS_LEFTY, 32767)}),
              (Lines{"move 0.0000,1.0000", "key down"}));
    EXPECT_DOUBLE_EQ(c.held().y, 1);
    // The stick takes over from the keys, which come back when it is let go.
    EXPECT_EQ(feed(c, {key_event(SDL_SCANCODE_LEFT, true)}), (Lines{"key left"}));
    EXPECT_EQ(feed(c, {axis_event(SDL_CONTROLLER_AXIS_LEFTY, -200)}),
              (Lines{"move -1.000,0.0000"}));
    // The right stick and the triggers walk nobody.
    EXPECT_EQ(feed(c, {axis_event(SDL_CONTROLLER_AXIS_RIGHTX, 32767),
                       axis_event(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)}),
              (Lines{}));
}

// Directions are whole thousandths, the very numbers a script reads back.
TEST(Controls, StickDirectionsAreWholeThousandths) {
    SdlControls c;
    for (Sint16 x = -32768; x < 32767 - 997; x += 997) {
        feed(c, {axis_event(SDL_CONTROLLER_AXIS_LEFTX, x),
                 axis_event(SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-x / 3))});
        for (double v : {c.held().x, c.held().y}) {
            EXPECT_EQ(v, std::round(v * 1000) / 1000) << x;
            EXPECT_FALSE(std::signbit(v) && v == 0) << "never -0, which a script writes as 0";
        }
    }
}

TEST(Controls, LettingGoOfEverythingStopsTheWalkOnce) {
    SdlControls c;
    feed(c, {key_event(SDL_SCANCODE_RIGHT, true),
             button_event(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)});
    std::vector<InputEvent> out;
    c.release_all(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, InputEvent::Kind::Move);
    EXPECT_EQ(out[0].move, (Vec2{0, 0}));
    out.clear();
    c.release_all(out);
    EXPECT_TRUE(out.empty()) << "nothing was held any more";
    // The keys let go while away do not count again when they come up.
    EXPECT_EQ(feed(c, {key_event(SDL_SCANCODE_RIGHT, false)}), (Lines{}));
    EXPECT_EQ(feed(c, {button_event(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false)}), (Lines{}));
}

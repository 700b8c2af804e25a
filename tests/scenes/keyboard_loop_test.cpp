// The whole loop of play with the keyboard alone and with a game controller alone, fed as SDL
// events through the window's own key and controller tables: the title, the home world, its
// gate, the home screen, the map, a world, and the way back home.
//
// The player moves the focus with next (Tab, the right shoulder) until it rests on the button
// they want, as someone who knows the screens would.
#include <gtest/gtest.h>

#include <vector>

#include "platform/frontend/sdl_controls.h"
#include "platform/render/canvas_viewport.h"
#include "platform/ui/button.h"
#include "scenes/Player.h"
#include "tests/scenes/screen_driver.h"
#include "tests/support/sdl_events.h"

using namespace bonewild::testing;

namespace {

// One way of playing: the SDL events of its confirm, back and walk-right controls.
struct Device {
    const char* name;
    std::vector<SDL_Event> confirm, back, next, walk_right, stop;
};

std::vector<Device> devices() {
    auto tap = [](SDL_Event down, SDL_Event up) { return std::vector<SDL_Event>{down, up}; };
    return {
        {"keyboard",
         tap(key_event(SDL_SCANCODE_RETURN, true), key_event(SDL_SCANCODE_RETURN, false)),
         tap(key_event(SDL_SCANCODE_ESCAPE, true), key_event(SDL_SCANCODE_ESCAPE, false)),
         tap(key_event(SDL_SCANCODE_TAB, true), key_event(SDL_SCANCODE_TAB, false)),
         {key_event(SDL_SCANCODE_D, true)},
         {key_event(SDL_SCANCODE_D, false)}},
        {"controller",
         tap(button_event(SDL_CONTROLLER_BUTTON_A, true),
             button_event(SDL_CONTROLLER_BUTTON_A, false)),
         tap(button_event(SDL_CONTROLLER_BUTTON_BACK, true),
             button_event(SDL_CONTROLLER_BUTTON_BACK, false)),
         tap(button_event(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true),
             button_event(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false)),
         {axis_event(SDL_CONTROLLER_AXIS_LEFTX, 32767)},
         {axis_event(SDL_CONTROLLER_AXIS_LEFTX, 0)}},
    };
}

struct Playing : ScreenDriver {
    platform::SdlControls controls;
    void feed(const std::vector<SDL_Event>& events) {
        std::vector<platform::InputEvent> out;
        for (const SDL_Event& e : events) controls.handle(e, out);
        for (const auto& ev : out) tree().push_input(ev);
        step();
        step();  // a screen switch lands at the end of the frame that asked for it
    }
    // Moves the focus on with next until it rests on the button at `path` (below the screen);
    // false when a whole round of the screen's buttons never reaches it.
    bool focus_on(const Device& d, const std::string& path) {
        auto* want = el<platform::Button>(path);
        for (int i = 0; i < 80 && want; ++i) {
            if (ctx->focus()->focused() == want && ctx->focus()->shown()) return true;
            feed(d.next);
        }
        return false;
    }
    void press(const Device& d, const std::string& path) {
        ASSERT_TRUE(focus_on(d, path)) << path << " on " << screen_name();
        feed(d.confirm);
    }
    double hero_x() { return el<bonewild::Player>("Things/Player")->position().x; }
    void walk_right(const Device& d) {
        const double from = hero_x();
        feed(d.walk_right);
        step_seconds(1);
        feed(d.stop);
        EXPECT_GT(hero_x(), from + 40) << d.name << " on " << screen_name();
    }
};

}  // namespace

TEST(KeyboardLoop, TheWholeLoopOfPlayWithOneDeviceAlone) {
    for (const Device& d : devices()) {
        SCOPED_TRACE(d.name);
        Playing p;
        p.start("Start");
        p.feed(d.confirm);  // shows the focus on Start
        p.feed(d.confirm);
        ASSERT_EQ(p.screen_name(), "World_Home");
        p.walk_right(d);
        p.feed(d.back);  // the house's gate popup, its OK focused
        ASSERT_TRUE(p.shown("HUD/GatePopup"));
        p.feed(d.confirm);
        ASSERT_EQ(p.screen_name(), "Home");
        p.press(d, "Adventure");
        ASSERT_TRUE(p.shown("ConfirmPopup"));
        p.press(d, "ConfirmPopup/Btn_Ok");
        ASSERT_EQ(p.screen_name(), "Adventure");
        p.press(d, "Btn_World_Jungle");
        p.press(d, "Panel/Btn_Go");
        ASSERT_EQ(p.screen_name(), "World_Jungle");
        p.walk_right(d);
        p.feed(d.back);  // the way home
        ASSERT_TRUE(p.shown("HUD/GatePopup"));
        p.feed(d.confirm);
        ASSERT_EQ(p.screen_name(), "Home");
        p.press(d, "Exit");
        p.press(d, "ConfirmPopup/Btn_Ok");
        EXPECT_EQ(p.screen_name(), "World_Home");
    }
}

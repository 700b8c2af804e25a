// The whole loop of play with the keyboard alone and with a game controller alone, fed as SDL
// events through the window's own key and controller tables: the title, the home world, its
// gate, the home screen, the map, a world, and the way back home.
//
// The home screen and the map are stand-ins of this test (two buttons each, doing what the
// real screens' Adventure, Exit, Go and Back do): what is tested is that the keys reach and
// press the buttons of whatever screen shows.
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
    std::vector<SDL_Event> confirm, back, down, walk_right, stop;
};

std::vector<Device> devices() {
    auto tap = [](SDL_Event down, SDL_Event up) { return std::vector<SDL_Event>{down, up}; };
    return {
        {"keyboard",
         tap(key_event(SDL_SCANCODE_RETURN, true), key_event(SDL_SCANCODE_RETURN, false)),
         tap(key_event(SDL_SCANCODE_ESCAPE, true), key_event(SDL_SCANCODE_ESCAPE, false)),
         tap(key_event(SDL_SCANCODE_DOWN, true), key_event(SDL_SCANCODE_DOWN, false)),
         {key_event(SDL_SCANCODE_D, true)},
         {key_event(SDL_SCANCODE_D, false)}},
        {"controller",
         tap(button_event(SDL_CONTROLLER_BUTTON_A, true),
             button_event(SDL_CONTROLLER_BUTTON_A, false)),
         tap(button_event(SDL_CONTROLLER_BUTTON_BACK, true),
             button_event(SDL_CONTROLLER_BUTTON_BACK, false)),
         tap(axis_event(SDL_CONTROLLER_AXIS_LEFTY, 30000),
             axis_event(SDL_CONTROLLER_AXIS_LEFTY, 0)),
         {axis_event(SDL_CONTROLLER_AXIS_LEFTX, 32767)},
         {axis_event(SDL_CONTROLLER_AXIS_LEFTX, 0)}},
    };
}

// A screen of buttons in a column, each switching to its screen.
void register_stand_in(platform::Tree& tree, const std::string& name,
                       std::vector<std::pair<std::string, std::string>> buttons) {
    tree.register_screen(name, [buttons](platform::Context&) {
        auto screen = std::make_unique<platform::Control>(std::string("Screen"));
        screen->set_size(platform::kLogicalSize);
        double y = 100;
        for (const auto& [label, target] : buttons) {
            auto* b = screen->add_new<platform::Button>(label);
            b->set_position({245, y});
            b->set_size({150, 40});
            b->gui_input.connect(
                b, [b, target = target](platform::Vec2) { b->tree()->change_screen(target); });
            y += 60;
        }
        return screen;
    });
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
        register_stand_in(p.tree(), "Home", {{"Exit", "World_Home"}, {"Adventure", "Adventure"}});
        register_stand_in(p.tree(), "Adventure", {{"Back", "Home"}, {"Go", "World_Jungle"}});
        p.start("Start");
        p.feed(d.confirm);  // shows the focus on Start
        p.feed(d.confirm);
        ASSERT_EQ(p.screen_name(), "World_Home");
        p.walk_right(d);
        p.feed(d.back);  // the house's gate popup, its OK focused
        ASSERT_TRUE(p.shown("HUD/GatePopup"));
        p.feed(d.confirm);
        ASSERT_EQ(p.screen_name(), "Home");
        // The focus came along: it is on the home screen's first button.
        p.feed(d.down);
        p.feed(d.confirm);
        ASSERT_EQ(p.screen_name(), "Adventure");
        p.feed(d.down);
        p.feed(d.confirm);
        ASSERT_EQ(p.screen_name(), "World_Jungle");
        p.walk_right(d);
        p.feed(d.back);  // the way home
        ASSERT_TRUE(p.shown("HUD/GatePopup"));
        p.feed(d.confirm);
        EXPECT_EQ(p.screen_name(), "Home");
        p.feed(d.confirm);  // Exit
        EXPECT_EQ(p.screen_name(), "World_Home");
    }
}

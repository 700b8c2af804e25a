// The whole loop of play with one device alone: the keyboard and a game controller, fed as SDL
// events through the window's own key and controller tables, and touch alone, as fingers on
// the buttons' places through the window's own touch mapping. The title, the home world and
// its first hint, the pause menu with its settings, the home world's gate, the home screen,
// the map, a world, and the way back home.
//
// The keys' player moves the focus with next (Tab, the right shoulder) until it rests on the
// button they want, as someone who knows the screens would; the touch player touches it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/frontend/sdl_controls.h"
#include "platform/frontend/sdl_input.h"
#include "platform/render/canvas_viewport.h"
#include "platform/render/view.h"
#include "platform/ui/button.h"
#include "scenes/HUD.h"
#include "scenes/Player.h"
#include "tests/scenes/screen_driver.h"
#include "tests/support/sdl_events.h"

using namespace bonewild::testing;

namespace {

// One way of playing: the SDL events of its confirm, back, next, pause and walk-right
// controls; a touch device has none and touches instead.
struct Device {
    const char* name;
    std::vector<SDL_Event> confirm, back, next, pause, walk_right, stop;
    bool touch() const { return confirm.empty(); }
};

std::vector<Device> devices() {
    auto tap = [](SDL_Event down, SDL_Event up) { return std::vector<SDL_Event>{down, up}; };
    auto key = [&tap](SDL_Scancode k) { return tap(key_event(k, true), key_event(k, false)); };
    auto pad = [&tap](SDL_GameControllerButton b) {
        return tap(button_event(b, true), button_event(b, false));
    };
    return {
        {"keyboard",
         key(SDL_SCANCODE_RETURN),
         key(SDL_SCANCODE_ESCAPE),
         key(SDL_SCANCODE_TAB),
         key(SDL_SCANCODE_P),
         {key_event(SDL_SCANCODE_D, true)},
         {key_event(SDL_SCANCODE_D, false)}},
        {"controller",
         pad(SDL_CONTROLLER_BUTTON_A),
         pad(SDL_CONTROLLER_BUTTON_BACK),
         pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
         pad(SDL_CONTROLLER_BUTTON_START),
         {axis_event(SDL_CONTROLLER_AXIS_LEFTX, 32767)},
         {axis_event(SDL_CONTROLLER_AXIS_LEFTX, 0)}},
        {"touch", {}, {}, {}, {}, {}, {}},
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
    // A finger on the window (of the default size) where the logical point shows.
    void finger(platform::Vec2 at) {
        platform::PointerPress p;
        p.source = platform::PointerPress::Source::Finger;
        p.point = {at.x / platform::kLogicalSize.x, at.y / platform::kLogicalSize.y};
        const auto ev = platform::touch_press(p, platform::kDefaultWindowSize);
        ASSERT_TRUE(ev) << at.x << ", " << at.y;
        tree().push_input(*ev);
        step();
        step();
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
        if (d.touch()) {
            auto* b = el<platform::Button>(path);
            const auto at = b ? platform::touch_point(*b) : std::nullopt;
            ASSERT_TRUE(at) << path << " cannot be touched on " << screen_name();
            finger(*at);
            return;
        }
        ASSERT_TRUE(focus_on(d, path)) << path << " on " << screen_name();
        feed(d.confirm);
    }
    // The device's Back, or by touch the screen's own way (the HUD's pause menu).
    void back(const Device& d, const std::string& touch_way) {
        if (d.touch())
            press(d, touch_way);
        else
            feed(d.back);
    }
    void pause(const Device& d) {
        if (d.touch())
            press(d, "HUD/PauseBtn");
        else
            feed(d.pause);
    }
    platform::Vec2 hero_at() { return el<bonewild::Player>("Things/Player")->position(); }
    void walk_right(const Device& d) {
        const double from = hero_at().x;
        if (d.touch()) {
            finger(ctx->views().current()->world_to_screen(hero_at() + platform::Vec2{120, 0}));
        } else {
            feed(d.walk_right);
        }
        step_seconds(1);
        if (!d.touch()) feed(d.stop);
        EXPECT_GT(hero_at().x, from + 40) << d.name << " on " << screen_name();
    }
    std::optional<std::string> hint() { return el<bonewild::HUD>("HUD")->hints().shown(); }
    // A first hint shows; confirm (or a touch on the ground) closes it.
    void close_hint(const Device& d, const char* key) {
        step_seconds(1);
        ASSERT_EQ(hint(), key) << d.name << " on " << screen_name();
        if (d.touch())
            finger({320, 250});
        else
            feed(d.confirm);
        EXPECT_EQ(hint(), std::nullopt) << d.name;
    }
    // The pause menu, its settings and back, and on.
    void pause_and_settings(const Device& d) {
        pause(d);
        ASSERT_TRUE(shown("HUD/PausePopup"));
        ASSERT_TRUE(tree().paused());
        press(d, "HUD/PausePopup/Btn_Settings");
        ASSERT_TRUE(shown("HUD/SettingsOverlay"));
        press(d, "HUD/SettingsOverlay/Settings/MusicDown");
        EXPECT_EQ(ctx->settings().values().music, 50) << d.name;
        back(d, "HUD/SettingsOverlay/Settings/BackBtn");
        ASSERT_FALSE(shown("HUD/SettingsOverlay"));
        ASSERT_TRUE(shown("HUD/PausePopup"));
        press(d, "HUD/PausePopup/Btn_Resume");
        ASSERT_FALSE(shown("HUD/PausePopup"));
        EXPECT_FALSE(tree().paused());
    }
};

}  // namespace

TEST(KeyboardLoop, TheWholeLoopOfPlayWithOneDeviceAlone) {
    for (const Device& d : devices()) {
        SCOPED_TRACE(d.name);
        Playing p;
        p.start("Start");
        if (!d.touch()) p.feed(d.confirm);  // shows the focus on Start
        p.press(d, "Start");
        ASSERT_EQ(p.screen_name(), "World_Home");
        p.close_hint(d, "HINT_WALK");
        p.walk_right(d);
        p.close_hint(d, "HINT_HOUSE");  // came while the hero walked
        p.pause_and_settings(d);
        p.back(d, "HUD/PauseBtn");  // the house's gate popup, its OK focused
        if (d.touch()) p.press(d, "HUD/PausePopup/Btn_Home");
        ASSERT_TRUE(p.shown("HUD/GatePopup"));
        p.press(d, "HUD/GatePopup/Btn_Ok");
        ASSERT_EQ(p.screen_name(), "Home");
        p.press(d, "Adventure");
        ASSERT_TRUE(p.shown("ConfirmPopup"));
        p.press(d, "ConfirmPopup/Btn_Ok");
        ASSERT_EQ(p.screen_name(), "Adventure");
        p.press(d, "Btn_World_Jungle");
        p.press(d, "Panel/Btn_Go");
        ASSERT_EQ(p.screen_name(), "World_Jungle");
        p.close_hint(d, "HINT_KILLS");
        p.walk_right(d);
        p.back(d, "HUD/PauseBtn");  // the way home
        if (d.touch()) p.press(d, "HUD/PausePopup/Btn_Home");
        ASSERT_TRUE(p.shown("HUD/GatePopup"));
        p.press(d, "HUD/GatePopup/Btn_Ok");
        ASSERT_EQ(p.screen_name(), "Home");
        p.press(d, "Exit");
        p.press(d, "ConfirmPopup/Btn_Ok");
        EXPECT_EQ(p.screen_name(), "World_Home");
    }
}

// The pause menu holds the world still until the player resumes (Resume, Back, P or Start
// again); its settings open over the paused world and Back comes back to the menu with the
// world as it was; its way home is the world's own gate popup. The settings screen of the
// options screen changes the settings at once and Back returns there.
#include <gtest/gtest.h>

#include "platform/ui/focus.h"
#include "scenes/Settings.h"
#include "tests/scenes/hero/hero_world.h"

using bonewild::testing::HeroWorld;
using bonewild::testing::ScreenDriver;
using platform::Action;
using platform::InputEvent;
using platform::Vec2;

namespace {

void key(ScreenDriver& g, Action a) {
    g.tree().push_input(InputEvent::press(a));
    g.step();
}

// The hero on its way somewhere, and a pig that wanders.
struct BusyWorld : HeroWorld {
    BusyWorld() {
        touch_screen(on_screen(hero_at() + Vec2{200, 0}));
        pig = spawn("Mob_Pig", {-150, 80});
        step_seconds(0.6);  // the pig has joined and its "Spawn" is over
    }
    // Where everything in the world stands, and what the skull-power and spawn timers say.
    std::vector<Vec2> places() {
        std::vector<Vec2> out;
        for (const auto& t : things().children()) out.push_back(t->position());
        return out;
    }
    platform::Handle<platform::Node> pig;
};

}  // namespace

TEST(Pause, EachWayInHoldsTheWorldStillAndEachWayOutLetsItRun) {
    struct Way {
        const char* name;
        void (*open)(BusyWorld&);
        void (*close)(BusyWorld&);
    };
    const Way ways[] = {
        {"button, Resume", [](BusyWorld& w) { w.press("HUD/PauseBtn"); },
         [](BusyWorld& w) { w.press("HUD/PausePopup/Btn_Resume"); }},
        {"P, Back", [](BusyWorld& w) { key(w, Action::Pause); },
         [](BusyWorld& w) { key(w, Action::Back); }},
        {"P twice", [](BusyWorld& w) { key(w, Action::Pause); },
         [](BusyWorld& w) { key(w, Action::Pause); }},
    };
    for (const Way& way : ways) {
        BusyWorld w;
        way.open(w);
        ASSERT_TRUE(w.shown("HUD/PausePopup")) << way.name;
        EXPECT_TRUE(w.tree().paused()) << way.name;
        const auto before = w.places();
        const Vec2 hero_at = w.hero_at();
        w.step_seconds(2);
        EXPECT_EQ(w.places(), before) << way.name << ": nothing moves";
        // A touch on the dim area walks nobody.
        w.touch(600, 200);
        w.step_seconds(0.5);
        EXPECT_EQ(w.hero_at(), hero_at) << way.name;
        way.close(w);
        EXPECT_FALSE(w.shown("HUD/PausePopup")) << way.name;
        EXPECT_FALSE(w.tree().paused()) << way.name;
        w.step_seconds(0.5);
        EXPECT_NE(w.hero_at(), hero_at) << way.name << ": the hero walks on to where it went";
    }
}

TEST(Pause, TheMenuOpensOnlyOverARunningWorldAndTheFocusStartsOnResume) {
    BusyWorld w;
    key(w, Action::Pause);
    ASSERT_NE(w.ctx->focus()->focused(), nullptr);
    EXPECT_EQ(w.ctx->focus()->focused()->name(), "Btn_Resume");
    key(w, Action::Back);
    // Under another popup P closes that one, as Back does, and opens no menu.
    w.press("HUD/EquipBtn");
    ASSERT_TRUE(w.shown("HUD/ItemAndEquipBg"));
    key(w, Action::Pause);
    EXPECT_FALSE(w.shown("HUD/ItemAndEquipBg"));
    EXPECT_FALSE(w.shown("HUD/PausePopup"));
    EXPECT_FALSE(w.tree().paused());
}

TEST(Pause, SettingsOverThePausedWorldComeBackToTheMenuWithTheWorldAsItWas) {
    BusyWorld w;
    w.press("HUD/PauseBtn");
    const auto before = w.places();
    const auto record = bonewild::encode_user_data(w.record());
    w.press("HUD/PausePopup/Btn_Settings");
    ASSERT_TRUE(w.shown("HUD/SettingsOverlay"));
    EXPECT_EQ(w.el<platform::Label>("HUD/SettingsOverlay/Settings/EffectsValue")->text(), "80");
    w.press("HUD/SettingsOverlay/Settings/EffectsDown");
    EXPECT_EQ(w.ctx->settings().values().effects, 70) << "applied at once";
    EXPECT_DOUBLE_EQ(w.audio().effects_volume(), 0.7);
    EXPECT_EQ(w.el<platform::Label>("HUD/SettingsOverlay/Settings/EffectsValue")->text(), "70");
    w.step_seconds(1);
    EXPECT_TRUE(w.tree().paused()) << "the world stays still under the settings";
    // Back by the page's own button, then by the key: each time the menu is there again.
    w.press("HUD/SettingsOverlay/Settings/BackBtn");
    EXPECT_FALSE(w.shown("HUD/SettingsOverlay"));
    EXPECT_TRUE(w.shown("HUD/PausePopup"));
    w.press("HUD/PausePopup/Btn_Settings");
    key(w, Action::Back);
    EXPECT_FALSE(w.shown("HUD/SettingsOverlay"));
    ASSERT_TRUE(w.shown("HUD/PausePopup"));
    EXPECT_TRUE(w.tree().paused());
    EXPECT_EQ(w.screen_name(), "World_Jungle");
    EXPECT_EQ(w.places(), before) << "the same world, nothing moved";
    EXPECT_EQ(bonewild::encode_user_data(w.record()), record) << "the record untouched";
    key(w, Action::Back);
    EXPECT_FALSE(w.tree().paused());
}

TEST(Pause, GoHomeAsksThroughTheWorldsOwnGatePopup) {
    const std::pair<const char*, const char*> worlds[] = {
        {"World_Home", "POPUP_GATE_TITLE_HOME_HOUSE"},
        {"World_Jungle", "POPUP_GATE_TITLE_BACK_HOME"},
    };
    for (auto [world, title] : worlds) {
        HeroWorld w("", std::string(world));
        w.press("HUD/PauseBtn");
        w.press("HUD/PausePopup/Btn_Home");
        EXPECT_FALSE(w.shown("HUD/PausePopup")) << world;
        ASSERT_TRUE(w.shown("HUD/GatePopup")) << world;
        EXPECT_EQ(w.el<platform::Label>("HUD/GatePopup/Title")->key(), title);
        EXPECT_TRUE(w.tree().paused()) << world << ": still under the gate popup";
        w.press("HUD/GatePopup/Btn_Cancel");
        EXPECT_FALSE(w.tree().paused()) << world;
    }
}

TEST(SettingsScreen, TheOptionsScreenLeadsThereItsButtonsApplyAtOnceAndBackReturns) {
    ScreenDriver g;
    g.start("Option");
    g.step();
    g.press("SettingsBtn");
    g.step();
    ASSERT_EQ(g.screen_name(), "Settings");
    auto& s = g.ctx->settings();
    g.press("MusicUp");
    EXPECT_EQ(s.values().music, 70);
    EXPECT_DOUBLE_EQ(g.audio().music_volume(), 0.7);
    g.press("Mute");
    EXPECT_TRUE(s.values().mute);
    EXPECT_EQ(g.audio().effects_volume(), 0.0);
    EXPECT_EQ(g.el<platform::Label>("Mute/Value")->key(), "SETTINGS_ON");
    g.press("FullScreen");
    EXPECT_TRUE(s.values().full_screen) << "headless keeps the wish";
    g.press("Language");
    EXPECT_EQ(g.ctx->translation().language(), "es") << "the texts change at once";
    EXPECT_EQ(g.el<platform::Label>("Title")->text(), "Ajustes");
    g.press("WalkAround");
    EXPECT_TRUE(s.values().walk_around);
    s.add_hint_seen("HINT_WALK");
    g.press("ShowHints");
    EXPECT_TRUE(s.values().hints_seen.empty());
    EXPECT_TRUE(g.shown("HintsDone"));
    g.press("BackBtn");
    g.step();
    EXPECT_EQ(g.screen_name(), "Option");
    // And by the key, with nothing open.
    g.press("SettingsBtn");
    g.step();
    key(g, Action::Back);
    g.step();
    EXPECT_EQ(g.screen_name(), "Option");
    // The file holds it all.
    const std::string file = g.dir.read(bonewild::Settings::kFileName);
    EXPECT_NE(file.find("\"walk_around\": true"), std::string::npos) << file;
    EXPECT_NE(file.find("\"language\": \"es\""), std::string::npos) << file;
}

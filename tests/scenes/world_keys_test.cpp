// The keyboard and game controllers in a world: the direction held walks the hero by touches
// just ahead of it and letting go stops it; a direction walks instead of moving the focus; Back
// opens the world's own gate popup, and with a popup open closes it; a paused world walks
// nobody, and what was let go under a popup stays let go.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/focus.h"
#include "platform/ui/label.h"
#include "scenes/WorldKeys.h"
#include "tests/scenes/hero/hero_world.h"

using bonewild::WorldKeys;
using bonewild::testing::HeroWorld;
using platform::Action;
using platform::InputEvent;
using platform::Vec2;

namespace {

void hold(HeroWorld& w, Vec2 direction) {
    w.tree().push_input(InputEvent::moving(direction));
    w.step();
}

void key(HeroWorld& w, Action a) {
    w.tree().push_input(InputEvent::press(a));
    w.step();
}

}  // namespace

TEST(WorldKeys, TheDirectionHeldWalksTheHeroAndLettingGoStopsIt) {
    struct Case {
        Vec2 held;
        Vec2 way;  // the unit direction expected
    };
    const double d = std::sqrt(0.5);
    const Case cases[] = {
        {{1, 0}, {1, 0}},
        {{0, -1}, {0, -1}},
        {{-1, 1}, {-d, d}},  // two keys: the diagonal at the same speed
        {{0.924, -0.383}, Vec2{0.924, -0.383}.normalized()},  // a stick
    };
    for (const Case& c : cases) {
        HeroWorld w;
        bonewild::Player& hero = w.hero();
        const Vec2 from = hero.position();
        hold(w, c.held);
        w.step_seconds(1);
        const Vec2 gone = hero.position() - from;
        EXPECT_EQ(hero.clip(), "Run");
        // One second at the hero's speed, straight that way (the first frame only aims).
        EXPECT_NEAR(gone.length(), hero.params.speed, hero.params.speed / 30) << c.held.x;
        EXPECT_NEAR(gone.normalized().x, c.way.x, 1e-6) << c.held.x;
        EXPECT_NEAR(gone.normalized().y, c.way.y, 1e-6) << c.held.x;
        // Each touch lands at most one reach ahead of where the hero stands.
        EXPECT_LE(hero.position().distance_to(hero.target_pos), WorldKeys::kAhead + 1e-6);
        hold(w, {0, 0});
        EXPECT_EQ(hero.clip(), "Idle");
        const Vec2 stopped = hero.position();
        w.step_seconds(0.5);
        EXPECT_EQ(hero.position(), stopped);
    }
}

TEST(WorldKeys, DirectionsWalkInsteadOfMovingTheFocusAndWalkingHidesIt) {
    HeroWorld w;
    platform::FocusNavigator& focus = *w.ctx->focus();
    key(w, Action::Down);
    EXPECT_EQ(focus.focused(), nullptr) << "the world took the press";
    // Tab reaches the HUD's buttons.
    key(w, Action::Next);
    ASSERT_NE(focus.focused(), nullptr);
    EXPECT_TRUE(focus.shown());
    EXPECT_EQ(focus.focused()->name(), "AddBoneBtn");
    hold(w, {1, 0});
    w.step();
    EXPECT_FALSE(focus.shown()) << "walking hides the focus, as a touch on the ground does";
}

TEST(WorldKeys, BackOpensTheWorldsOwnGatePopupAndClosesItAgain) {
    const std::pair<const char*, const char*> worlds[] = {
        {"World_Home", "POPUP_GATE_TITLE_HOME_HOUSE"},
        {"World_Jungle", "POPUP_GATE_TITLE_BACK_HOME"},
    };
    for (auto [world, title] : worlds) {
        HeroWorld w("", std::string(world));
        key(w, Action::Back);
        ASSERT_TRUE(w.shown("HUD/GatePopup")) << world;
        EXPECT_EQ(w.el<platform::Label>("HUD/GatePopup/Title")->key(), title);
        EXPECT_TRUE(w.tree().paused());
        // The focus is on the popup's OK, for Confirm to take the way home.
        ASSERT_NE(w.ctx->focus()->focused(), nullptr);
        EXPECT_EQ(w.ctx->focus()->focused()->name(), "Btn_Ok");
        key(w, Action::Back);
        EXPECT_FALSE(w.shown("HUD/GatePopup")) << world;
        EXPECT_FALSE(w.tree().paused()) << "the popup's own hidden response lets the world run";
    }
}

TEST(WorldKeys, AConfirmedGateLeavesForTheHomeScreen) {
    HeroWorld w("", std::string("World_Jungle"));
    key(w, Action::Back);
    key(w, Action::Confirm);
    w.step();
    // The home screen is not built in this game yet; the switch was asked for all the same.
    EXPECT_TRUE(w.screen_name() == "Home" || w.log().count("Unknown screen 'Home'") == 1)
        << w.screen_name();
}

// Under a popup the world stands still; the direction let go there is let go when it closes.
TEST(WorldKeys, APausedWorldWalksNobodyAndKeepsWhatWasLetGo) {
    HeroWorld w;
    bonewild::Player& hero = w.hero();
    hold(w, {1, 0});
    key(w, Action::Back);
    ASSERT_TRUE(w.tree().paused());
    const Vec2 at = hero.position();
    w.step_seconds(0.5);
    EXPECT_EQ(hero.position(), at);
    hold(w, {0, 0});
    key(w, Action::Back);
    ASSERT_FALSE(w.tree().paused());
    w.step_seconds(0.5);
    EXPECT_EQ(hero.clip(), "Idle");
    EXPECT_LT(hero.position().distance_to(at), 2) << "it stopped where the popup found it";
}

TEST(WorldKeys, ADeadHeroIsNotWalked) {
    HeroWorld w;
    bonewild::Player& hero = w.hero();
    hero._death();
    const Vec2 at = hero.position();
    hold(w, {1, 0});
    w.step_seconds(0.5);
    EXPECT_EQ(hero.position(), at);
    EXPECT_EQ(hero.clip(), "Death");
}

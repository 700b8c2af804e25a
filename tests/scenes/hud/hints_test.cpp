// The first-game hints: one at a time and in order, each gone on a touch, confirm or back and
// never shown again (across a restart too) until "show hints again"; they wait beneath a popup
// that holds the world; and the game plays out the same with them as without.
#include <gtest/gtest.h>

#include <memory>

#include "globals/settings.h"
#include "platform/core/input.h"
#include "scenes/HUD.h"
#include "scenes/Player.h"
#include "scenes/devtools/autoplay/Autoplay.h"
#include "scenes/devtools/world_script.h"
#include "tests/scenes/hud/hud_world.h"
#include "tests/scenes/screen_driver.h"

using bonewild::HintGuide;
using bonewild::testing::HeadlessGame;
using bonewild::testing::HudWorld;
using bonewild::testing::ScreenDriver;
using platform::Action;
using platform::InputEvent;

namespace {

// A game on a data directory that outlives it: `restart` starts the program again there.
struct HintWorld : ScreenDriver {
    explicit HintWorld(const std::string& screen = "World_Home") { start(screen); }
    void restart(const std::string& screen) {
        ctx.reset();
        build();
        start(screen);
    }
    // The hint on the screen now, as a dump shows it ("" for none).
    std::string hint() {
        const auto j = bonewild::world_dump(*screen());
        return j.value("hint", nlohmann::json()).is_string() ? j["hint"].get<std::string>() : "";
    }
    std::string after_gap() {
        step_seconds(HintGuide::kGapSeconds + 0.1);
        return hint();
    }
    void key(Action a) {
        tree().push_input(InputEvent::press(a));
        step();
    }
    bonewild::Settings& settings() { return ctx->settings(); }
};

const std::string kAllSeen = R"({"hints_seen": ["HINT_WALK", "HINT_HOUSE", "HINT_KILLS",
    "HINT_SKULL"]})";

TEST(Hints, InTheHomeWorldOneAtATimeInOrderEachGoneOnATouchOrAKey) {
    HintWorld g;
    g.step();
    EXPECT_EQ(g.hint(), "") << "none at the very start";
    ASSERT_EQ(g.after_gap(), "HINT_WALK");
    EXPECT_TRUE(g.shown("HUD/Hint"));
    EXPECT_EQ(g.el<platform::Label>("HUD/Hint/Text")->text(), g.ctx->translation().tr("HINT_WALK"));
    // A walking hero does not close it; the touch that closes it still walks the hero.
    g.step_seconds(3);
    EXPECT_EQ(g.hint(), "HINT_WALK");
    auto* hero = g.el<bonewild::Player>("Things/Player");
    const double x = hero->position().x;
    g.touch(560, 250);
    EXPECT_EQ(g.hint(), "");
    EXPECT_EQ(g.settings().values().hints_seen, std::vector<std::string>{"HINT_WALK"});
    EXPECT_EQ(g.after_gap(), "HINT_HOUSE") << "the next one, after a moment";
    EXPECT_GT(hero->position().x, x + 20) << "the touch walked the hero as well";
    g.key(Action::Next);
    EXPECT_EQ(g.hint(), "HINT_HOUSE") << "only confirm, back or a touch close it";
    g.key(Action::Confirm);
    EXPECT_EQ(g.hint(), "");
    EXPECT_FALSE(g.tree().paused()) << "the Confirm pressed no button: it was the hint's";
    EXPECT_EQ(g.after_gap(), "") << "the kill counter's and the skull's wait for their place";
    g.step_seconds(5);
    EXPECT_EQ(g.hint(), "");
    EXPECT_EQ(g.settings().values().hints_seen,
              (std::vector<std::string>{"HINT_WALK", "HINT_HOUSE"}));
}

// Back closes a hint and opens the way home as it does without one; a popup that holds the
// world keeps the next hint away, and its own touches and keys leave a shown one alone.
TEST(Hints, BackClosesOneAndAPopupHoldsThemStill) {
    HintWorld g;
    ASSERT_EQ(g.after_gap(), "HINT_WALK");
    g.key(Action::Back);
    EXPECT_EQ(g.hint(), "");
    EXPECT_TRUE(g.shown("HUD/GatePopup")) << "Escape keeps its meaning";
    g.step_seconds(3);
    EXPECT_EQ(g.hint(), "") << "none comes while the world stands still";
    g.press("HUD/GatePopup/Btn_Cancel");
    ASSERT_EQ(g.after_gap(), "HINT_HOUSE");
    g.key(Action::Pause);
    ASSERT_TRUE(g.tree().paused());
    EXPECT_EQ(g.hint(), "HINT_HOUSE");
    g.key(Action::Confirm);  // the focus came with the menu, on Resume
    EXPECT_FALSE(g.tree().paused());
    EXPECT_EQ(g.hint(), "HINT_HOUSE") << "the popup's keys were the popup's";
    g.key(Action::Pause);
    g.press("HUD/PausePopup/Btn_Resume");
    EXPECT_FALSE(g.tree().paused());
    EXPECT_EQ(g.hint(), "HINT_HOUSE") << "and its touches";
}

TEST(Hints, ShownOnceAcrossARestartUntilShowHintsAgain) {
    HintWorld g;
    for (const char* key : {"HINT_WALK", "HINT_HOUSE"}) {
        ASSERT_EQ(g.after_gap(), key);
        g.touch(320, 250);
    }
    g.restart("World_Home");
    g.step_seconds(3);
    EXPECT_EQ(g.hint(), "") << "remembered in the settings file";
    g.restart("World_Jungle");
    EXPECT_EQ(g.after_gap(), "HINT_KILLS") << "beside the kill counter, in a world with one";
    g.touch(320, 250);
    // "Show hints again" from the settings over the world: they come back once it resumes.
    g.restart("World_Home");
    g.press("HUD/PauseBtn");
    g.press("HUD/PausePopup/Btn_Settings");
    g.press("HUD/SettingsOverlay/Settings/ShowHints");
    EXPECT_TRUE(g.settings().values().hints_seen.empty());
    g.press("HUD/SettingsOverlay/Settings/BackBtn");
    g.press("HUD/PausePopup/Btn_Resume");
    EXPECT_EQ(g.after_gap(), "HINT_WALK");
    g.restart("World_Home");
    EXPECT_EQ(g.after_gap(), "HINT_WALK") << "and after a restart";
}

// The skull's hint comes once a skull is worn, where its button shows.
TEST(Hints, TheSkullPowerHintComesWithAWornSkull) {
    HudWorld bare;
    std::string why;
    ASSERT_TRUE(bare.ctx->settings().set_by_name("hints_seen", "HINT_KILLS", why));
    bare.step_seconds(3);
    EXPECT_FALSE(bare.hud().hints().shown()) << "no skull worn, no button";
    HudWorld w(R"({"skulls": ["Skull_Kong"], "equip_skull": "Skull_Kong"})");
    w.step_seconds(1);
    EXPECT_EQ(w.hud().hints().shown(), "HINT_KILLS") << "in order";
    w.touch(320, 250);
    w.step_seconds(1);
    EXPECT_EQ(w.hud().hints().shown(), "HINT_SKULL");
}

struct Played {
    std::vector<std::string> actions;
    bonewild::UserData record;
    std::vector<std::string> hints_seen;
};

Played autoplay(bool hints) {
    HeadlessGame g(3, false);
    if (!hints) g.dir.write(bonewild::Settings::kFileName, kAllSeen);
    g.build();
    auto* bot = static_cast<bonewild::Autoplay*>(
        g.tree().add_service_node(std::make_unique<bonewild::Autoplay>()));
    g.start();
    g.step_seconds(150);
    return {bot->actions(), g.ctx->data().userData, g.ctx->settings().values().hints_seen};
}

TEST(Hints, ASeededRunPlaysTheSameWithHintsAsWithout) {
    const Played with = autoplay(true), without = autoplay(false);
    EXPECT_GE(with.hints_seen.size(), 2u) << "the run met the hints and closed them";
    EXPECT_EQ(with.actions, without.actions);
    EXPECT_EQ(with.record, without.record);
}

}  // namespace

// The world pause: the popups and the overlay hold the world still while they show and keep
// taking touches, nothing under them hears a press, closing any one lets the world run on,
// and an advert holds it still while it shows.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/clip_player.h"
#include "platform/core/simulated_ads.h"
#include "scenes/Things.h"
#include "tests/scenes/hud/hud_world.h"

using bonewild::testing::HudWorld;

namespace {

// What a test watches of the world while it should stand still.
struct Standstill {
    double spawn_left;
    double hero_clip;
    std::size_t things;
};

Standstill look(HudWorld& w) {
    return {w.spawn_timer().time_left(),
            w.el<platform::ClipPlayer>("Things/Player/AnimationPlayer")->position(),
            w.world().things().child_count()};
}

void expect_still(HudWorld& w, const Standstill& before) {
    const Standstill now = look(w);
    EXPECT_EQ(now.spawn_left, before.spawn_left);
    EXPECT_EQ(now.hero_clip, before.hero_clip);
    EXPECT_EQ(now.things, before.things);
}

struct Holder {
    const char* name;
    std::function<void(HudWorld&)> open, close;
    const char* shown;  // the element that shows while it holds the world
    const char* dim;    // its dim background, which takes the touches around it
};

const Holder kHolders[] = {
    {"gate popup",
     [](HudWorld& w) {
         w.hud()._open_gate_popup("POPUP_GATE_TITLE_BACK_HOME", "POPUP_GATE_DESC_BACK_HOME");
     },
     [](HudWorld& w) { w.press("HUD/GatePopup/Btn_Cancel"); }, "HUD/GatePopup", "HUD/GateBg"},
    {"add-bones popup", [](HudWorld& w) { w.press("HUD/TopHUD/AddBoneBtn"); },
     [](HudWorld& w) { w.press("HUD/AddBonePopup/Btn_Cancel"); }, "HUD/AddBonePopup",
     "HUD/AddBoneBg"},
    {"equipment overlay", [](HudWorld& w) { w.press("HUD/EquipBtn"); },
     [](HudWorld& w) { w.press("HUD/ItemAndEquipBg"); }, "HUD/ItemAndEquipBg",
     "HUD/ItemAndEquipBg"},
};

}  // namespace

TEST(WorldPause, EachPopupAndTheOverlayHoldTheWorldStillUntilClosed) {
    for (const Holder& h : kHolders) {
        SCOPED_TRACE(h.name);
        HudWorld w;
        w.step_seconds(1);
        EXPECT_FALSE(w.paused());
        h.open(w);
        EXPECT_TRUE(w.shown(h.shown));
        EXPECT_TRUE(w.paused());
        const Standstill before = look(w);
        w.step_seconds(10);  // long past the 4 s spawn period
        expect_still(w, before);
        h.close(w);
        EXPECT_FALSE(w.shown(h.shown));
        EXPECT_FALSE(w.paused());
        w.step_seconds(1);
        EXPECT_NEAR(w.spawn_timer().time_left(), before.spawn_left - 1, 0.02) << "runs on";
    }
}

// The dim background under an open popup takes every touch: the buttons beneath never hear
// one. The overlay's own dim area closes it, and the press goes no further.
TEST(WorldPause, AButtonUnderAnOpenPopupHearsNoPress) {
    for (const Holder& h : kHolders) {
        SCOPED_TRACE(h.name);
        HudWorld w;
        const platform::Rect add = w.el("HUD/TopHUD/AddBoneBtn")->global_rect();
        const platform::Rect equip = w.el("HUD/EquipBtn")->global_rect();
        h.open(w);
        for (const platform::Rect& r : {add, equip})
            EXPECT_EQ(platform::control_at(w.tree().root(), {r.x + r.w / 2, r.y + r.h / 2}),
                      w.el(h.dim));
        const auto clicks = w.audio().count("Sound_Click_1");
        w.touch(add.x + add.w / 2, add.y + add.h / 2);
        if (std::string(h.shown) == "HUD/ItemAndEquipBg") {
            EXPECT_FALSE(w.shown(h.shown)) << "its dim area closes it";
            EXPECT_FALSE(w.shown("HUD/AddBonePopup"));
            EXPECT_EQ(w.audio().count("Sound_Click_1"), clicks + 1);
            continue;
        }
        w.touch(equip.x + equip.w / 2, equip.y + equip.h / 2);
        EXPECT_TRUE(w.shown(h.shown));
        EXPECT_FALSE(w.shown("HUD/ItemAndEquipBg"));
        EXPECT_EQ(w.shown("HUD/AddBonePopup"), h.shown == std::string("HUD/AddBonePopup"));
        EXPECT_EQ(w.audio().count("Sound_Click_1"), clicks);
        EXPECT_TRUE(w.paused());
    }
}

TEST(WorldPause, TheOverlayOpensWithAClickAndAWorldStartsWithItClosed) {
    HudWorld w;
    EXPECT_FALSE(w.shown("HUD/ItemAndEquipBg"));
    w.press("HUD/EquipBtn");
    EXPECT_EQ(w.audio().count("Sound_Click_1"), 1u);
    EXPECT_TRUE(w.shown("HUD/ItemAndEquipBg"));
    // Leaving the world while it stands still: the next world starts running, overlay closed.
    w.tree().change_screen("World_Jungle");
    w.step();
    EXPECT_FALSE(w.paused());
    EXPECT_FALSE(w.shown("HUD/ItemAndEquipBg"));
}

// On `--platform Android` the simulated adverts hold the world still while they show: one
// shown as a world starts, and one watched for bones.
TEST(WorldPause, AnAdvertHoldsTheWorldStillWhileItShows) {
    HudWorld w("{\"lv\": 3, \"bone_point\": 10}",
               [](bonewild::GameContext& c) { c.platform().os_name = "Android"; });
    auto* ads = dynamic_cast<platform::SimulatedAds*>(w.ctx->ads());
    ASSERT_NE(ads, nullptr);
    w.step_seconds(platform::SimulatedAds::kLoadSeconds + 0.1);
    ASSERT_TRUE(ads->is_loaded());

    // As a world's start shows one: no popup is open, the world waits for the advert's end.
    w.ctx->global().show_ads();
    ASSERT_TRUE(ads->showing());
    EXPECT_TRUE(w.paused());
    Standstill before = look(w);
    w.step_seconds(platform::SimulatedAds::kShowSeconds - 0.5);
    expect_still(w, before);
    w.step_seconds(0.6);
    EXPECT_FALSE(ads->showing());
    EXPECT_FALSE(w.paused());
    EXPECT_EQ(w.record().bone_point, 10) << "no offer was pending";

    // For bones: the reward pays, the end closes the offer and the world runs on.
    w.step_seconds(platform::SimulatedAds::kLoadSeconds + 0.1);
    w.press("HUD/TopHUD/AddBoneBtn");
    w.press("HUD/AddBonePopup/Btn_Ok");
    ASSERT_TRUE(ads->showing());
    before = look(w);
    w.step_seconds(platform::SimulatedAds::kShowSeconds - 0.5);
    expect_still(w, before);
    EXPECT_TRUE(w.shown("HUD/AddBonePopup"));
    w.step_seconds(0.6);
    EXPECT_EQ(w.record().bone_point, 40);
    EXPECT_FALSE(w.shown("HUD/AddBonePopup"));
    EXPECT_FALSE(w.paused());

    // Closed before its end: no bones, and still the world runs on.
    w.step_seconds(platform::SimulatedAds::kLoadSeconds + 0.1);
    w.press("HUD/TopHUD/AddBoneBtn");
    w.press("HUD/AddBonePopup/Btn_Ok");
    ASSERT_TRUE(ads->showing());
    ads->dismiss();
    EXPECT_EQ(w.record().bone_point, 40);
    EXPECT_FALSE(w.shown("HUD/AddBonePopup"));
    EXPECT_FALSE(w.paused());
}

// An advert that ends while the gate popup is open leaves the world still under the popup.
TEST(WorldPause, AnAdvertEndingUnderAnotherPopupLeavesTheWorldStill) {
    HudWorld w("", [](bonewild::GameContext& c) { c.platform().os_name = "Android"; });
    auto* ads = dynamic_cast<platform::SimulatedAds*>(w.ctx->ads());
    ASSERT_NE(ads, nullptr);
    w.step_seconds(platform::SimulatedAds::kLoadSeconds + 0.1);
    w.ctx->global().show_ads();
    w.hud()._open_gate_popup("POPUP_GATE_TITLE_BACK_HOME", "POPUP_GATE_DESC_BACK_HOME");
    ads->dismiss();
    EXPECT_TRUE(w.shown("HUD/GatePopup"));
    EXPECT_TRUE(w.paused());
    w.press("HUD/GatePopup/Btn_Cancel");
    EXPECT_FALSE(w.paused());
}

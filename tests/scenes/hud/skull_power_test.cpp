// The skull power: its charge and looks, the tap that fires only when charged, what each of the
// fourteen skulls fires, and that it neither fires for a dead hero nor charges while the world
// stands still.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "globals/missile_kinds.h"
#include "globals/skull_powers.h"
#include "platform/core/clip_player.h"
#include "scenes/Player.h"
#include "scenes/Things.h"
#include "tests/scenes/hud/equip_world.h"

using bonewild::BottomRightHUD;
using bonewild::kSkullPowers;
using bonewild::PowerKind;
using bonewild::testing::EquipWorld;

using bonewild::missile_kind;
using bonewild::MissileAim;

namespace {

std::string wearing(std::string_view skull) {
    const std::string s(skull);
    return R"({"skulls": [")" + s + R"("], "equip_skull": ")" + s + R"("})";
}

// Every missile the skull powers fire, of any kind.
std::size_t power_shots(EquipWorld& w) {
    std::set<std::string_view> kinds;
    for (const auto& p : kSkullPowers)
        if (p.kind == PowerKind::Missiles) kinds.insert(p.what);
    std::size_t n = 0;
    for (std::string_view k : kinds) n += w.shots(std::string(k));
    return n;
}

// The things of the container whose names hold `type`, in tree order.
std::vector<platform::Node*> things_of(EquipWorld& w, std::string_view type) {
    std::vector<platform::Node*> out;
    for (const auto& t : w.things().children())
        if (t->name().find(type) != std::string::npos) out.push_back(t.get());
    return out;
}

}  // namespace

// Each skull's row: its missiles (all from the hero at itself) or its friends, each at the point
// drawn from the HUD's generator (x, then y) within the spread; the hero strikes, the charge
// starts again.
TEST(SkullPower, EachSkullFiresWhatItsRowSays) {
    for (const auto& power : kSkullPowers) {
        SCOPED_TRACE(std::string(power.skull));
        EquipWorld w(wearing(power.skull));
        w.power().cnt_skull_power_charge = 0;
        const platform::Vec2 at = w.hero_at();
        platform::Rng draws = w.hud().rng();
        const std::size_t things_before = w.things().child_count();
        w.tap_power();

        EXPECT_EQ(w.hero().clip(), "Attack");
        EXPECT_EQ(w.charge(), 30);
        EXPECT_EQ(w.count_text(), "30");
        EXPECT_TRUE(w.count_shown());
        EXPECT_FALSE(w.light_shown());
        EXPECT_EQ(w.button_look(), BottomRightHUD::kChargingLook);
        if (power.kind == PowerKind::Missiles) {
            EXPECT_EQ(w.shots(std::string(power.what)), static_cast<std::size_t>(power.count));
            EXPECT_EQ(power_shots(w), static_cast<std::size_t>(power.count));
            // Aimed at the hero, but for the koban, which flies to a point drawn in the world.
            const bool at_hero = missile_kind(power.what)->aim == MissileAim::Target;
            EXPECT_EQ(w.shots(std::string(power.what), "Player"),
                      at_hero ? static_cast<std::size_t>(power.count) : 0u);
            EXPECT_EQ(w.things().child_count(), things_before + power.count) << "missiles only";
            continue;
        }
        EXPECT_EQ(power_shots(w), 0u);
        const auto friends = things_of(w, power.what);
        ASSERT_EQ(friends.size(), static_cast<std::size_t>(power.count));
        EXPECT_EQ(w.things().child_count(), things_before + friends.size());
        for (platform::Node* f : friends) {
            const double x = draws.randf_range(at.x - power.spread, at.x + power.spread);
            const double y = draws.randf_range(at.y - power.spread, at.y + power.spread);
            EXPECT_EQ(f->position(), (platform::Vec2{x, y}));
            EXPECT_LE(std::abs(f->position().x - at.x), power.spread);
            EXPECT_LE(std::abs(f->position().y - at.y), power.spread);
        }
        EXPECT_NE(friends.front()->position(), friends.back()->position());
    }
}

// Thirty ticks of a second from the refresh: at 1 still charging, at 0 charged, below 0 still
// charged. A tap half a second early does nothing and makes no sound; the strike ends in "Idle".
TEST(SkullPower, ChargesForThirtySecondsAndFiresOnlyWhenCharged) {
    EquipWorld w(wearing("Skull_Kong"));
    w.hud()._show_or_hide_skull_power();
    EXPECT_EQ(w.button_look(), BottomRightHUD::kChargingLook);
    w.step_seconds(29);
    EXPECT_EQ(w.charge(), 1);
    EXPECT_EQ(w.count_text(), "1");
    EXPECT_TRUE(w.count_shown());
    EXPECT_FALSE(w.light_shown());
    EXPECT_EQ(w.button_look(), BottomRightHUD::kChargingLook);

    w.step_seconds(0.5);
    w.audio().clear();
    w.tap_power();  // half a second before the charge is full
    EXPECT_EQ(w.shots("wave"), 0u);
    EXPECT_TRUE(w.audio().started().empty());
    w.step(29);
    EXPECT_EQ(w.charge(), 0);
    EXPECT_FALSE(w.count_shown());
    EXPECT_TRUE(w.light_shown());
    EXPECT_EQ(w.button_look(), BottomRightHUD::kChargedLook);

    w.step_seconds(1);
    EXPECT_EQ(w.charge(), -1) << "not held at 0";
    EXPECT_FALSE(w.count_shown());
    EXPECT_TRUE(w.light_shown());
    EXPECT_EQ(w.button_look(), BottomRightHUD::kChargedLook);

    w.audio().clear();
    w.tap_power();
    EXPECT_EQ(w.shots("wave"), 1u);
    EXPECT_EQ(w.audio().count("Sound_Click_1"), 0u) << "the button makes no sound of its own";
    EXPECT_EQ(w.charge(), 30);
    EXPECT_EQ(w.hero().clip(), "Attack");
    w.step_seconds(2);
    EXPECT_EQ(w.hero().clip(), "Idle");
    EXPECT_EQ(w.charge(), 28);
}

// Taken off, the corner hides; the charge runs down unseen and never lights it.
TEST(SkullPower, TakingTheSkullOffHidesTheCornerForGood) {
    EquipWorld w(wearing("Skull_Cat"));
    w.open_panel();
    w.tap("Skull_Cat");
    w.close_panel();
    EXPECT_FALSE(w.button_shown());
    EXPECT_FALSE(w.count_shown());
    w.step_seconds(31);
    EXPECT_LE(w.charge(), 0);
    EXPECT_FALSE(w.light_shown());
    EXPECT_FALSE(w.button_shown());
    w.open_panel();
    w.tap("Skull_Cat");
    EXPECT_EQ(w.charge(), 30);
    EXPECT_TRUE(w.button_shown());
    EXPECT_FALSE(w.light_shown());
}

// A tap at full charge on a dead hero would stand its body up ("Attack" over "Death") and a
// heart would heal it: nothing fires, and the charge waits for the next world.
TEST(SkullPowerMends, ADeadHeroFiresNothingAndKeepsTheCharge) {
    EquipWorld w(wearing("Skull_Princess"));
    w.step_seconds(30);
    ASSERT_EQ(w.charge(), 0);
    w.hero()._death();
    w.step();
    w.tap_power();
    EXPECT_EQ(w.hero().clip(), "Death");
    EXPECT_EQ(w.shots("heart"), 0u);
    EXPECT_LE(w.charge(), 0);
    EXPECT_TRUE(w.light_shown());
}

// A worn name that matches no skull: the tap still strikes and starts the charge again, and
// fires nothing, instead of leaving a lit button whose charge runs down for ever.
TEST(SkullPowerMends, AnUnknownWornSkullStrikesAndChargesAgain) {
    EquipWorld w(wearing("Skull_Bogus"));
    w.step_seconds(31);
    ASSERT_LE(w.charge(), 0);
    ASSERT_TRUE(w.button_shown());
    const std::size_t things_before = w.things().child_count();
    w.tap_power();
    EXPECT_EQ(w.charge(), 30);
    EXPECT_EQ(w.hero().clip(), "Attack");
    EXPECT_TRUE(w.count_shown());
    EXPECT_FALSE(w.light_shown());
    EXPECT_EQ(w.button_look(), BottomRightHUD::kChargingLook);
    EXPECT_EQ(power_shots(w), 0u);
    EXPECT_EQ(w.things().child_count(), things_before);
}

// The world stands still under a popup or the panel, and so does the charge.
TEST(SkullPowerMends, TheChargeStandsStillWhileTheWorldDoes) {
    const std::function<void(EquipWorld&)> holds[] = {
        [](EquipWorld& w) { w.open_panel(); },
        [](EquipWorld& w) { w.press("HUD/TopHUD/AddBoneBtn"); },
        [](EquipWorld& w) {
            w.hud()._open_gate_popup("POPUP_GATE_TITLE_BACK_HOME", "POPUP_GATE_DESC_BACK_HOME");
        }};
    for (const auto& hold : holds) {
        EquipWorld w(wearing("Skull_Wolf"));
        w.step_seconds(3);
        const std::int64_t before = w.charge();
        hold(w);
        ASSERT_TRUE(w.paused());
        w.step_seconds(40);
        EXPECT_EQ(w.charge(), before);
        EXPECT_FALSE(w.light_shown());
    }
}

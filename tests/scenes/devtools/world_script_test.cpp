// What a script sees of a running world, through the hooks the program gives its script
// runner: the popups and banners showing, the pause, and the fighters' hit points as they are.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "globals/global_params.h"
#include "scenes/HUD.h"
#include "scenes/ItemAndEquip.h"
#include "scenes/Things.h"
#include "scenes/devtools/world_script.h"
#include "scenes/kit/fighter.h"
#include "scenes/mobs/Mob.h"
#include "scenes/worlds/World.h"
#include "tests/support/headless_game.h"

using bonewild::testing::HeadlessGame;

namespace {

struct ScriptedWorld : HeadlessGame {
    // Past the world-name banner of the world's first 2 seconds.
    ScriptedWorld() {
        start("World_Jungle");
        step();
        step_seconds(bonewild::HUD::kWorldNameSeconds);
    }
    bonewild::World& world() { return dynamic_cast<bonewild::World&>(*tree().current_screen()); }

    // The line a `dump` prints now.
    nlohmann::json dump() {
        platform::ScriptRunner::Hooks hooks;
        bonewild::add_world_hooks(hooks, tree());
        std::ostringstream out;
        std::string error;
        auto script = platform::parse_script("at 0 dump", "t.txt", error);
        platform::ScriptRunner runner(tree(), std::move(*script), std::move(hooks), out);
        runner.attach();
        EXPECT_FALSE(runner.failed()) << runner.error();
        return nlohmann::json::parse(out.str(), nullptr, false);
    }
    // The dump's entry of the thing named `name`.
    nlohmann::json entry(const std::string& name) {
        const nlohmann::json d = dump();
        for (const auto& t : d["world"]["things"])
            if (t["name"] == name) return t;
        return nullptr;
    }
};

}  // namespace

// The hero steps into the back-home zone: the gate popup opens and the world stands still
// until it is cancelled.
TEST(WorldDump, TheGatePopupShowsWhileTheHeroIsInTheZone) {
    ScriptedWorld g;
    EXPECT_EQ(g.dump()["visible"], nlohmann::json::array());
    auto* hero = g.world().things().find("Player");
    hero->set_position(g.world().things().find("Zone_BackHome")->position());
    g.step(2);
    auto d = g.dump();
    EXPECT_EQ(d["visible"], nlohmann::json::array({"HUD/GatePopup"})) << d;
    EXPECT_EQ(d["world"]["paused"], true);
    g.world().hud()->_close_gate_popup();
    g.step();
    d = g.dump();
    EXPECT_EQ(d["visible"], nlohmann::json::array());
    EXPECT_EQ(d["world"]["paused"], false);
}

TEST(WorldDump, TheKingIsComingBannerShowsForItsTime) {
    ScriptedWorld g;
    g.world().hud()->_open_king_is_coming();
    g.step();
    EXPECT_EQ(g.dump()["visible"], nlohmann::json::array({"HUD/KingIsComing"}));
    g.step_seconds(bonewild::HUD::kKingIsComingSeconds);
    EXPECT_EQ(g.dump()["visible"], nlohmann::json::array());
}

// A script's spawn goes through the container: named, placed, joining at the end of the frame;
// its hit points are read live, and so is its death.
TEST(WorldDump, ASpawnedFighterShowsItsHitPointsAsTheyAre) {
    ScriptedWorld g;
    platform::ScriptRunner::Hooks hooks;
    bonewild::add_world_hooks(hooks, g.tree());
    std::string why;
    ASSERT_TRUE(hooks.spawn("Mob_Pig", {700, 300}, why)) << why;
    const auto& things = g.world().things();
    platform::Node* pig = things.children().back().get();
    EXPECT_NE(pig->name().rfind("Mob_Pig_", 0), 0u) << "not in the container before the frame ends";
    g.step();
    pig = things.children().back().get();
    ASSERT_EQ(pig->name().rfind("Mob_Pig_", 0), 0u) << pig->name();
    auto& fighter = dynamic_cast<bonewild::Fighter&>(*pig);
    fighter.params.hp -= 15;
    fighter.isDeath = true;
    const auto e = g.entry(pig->name());
    EXPECT_EQ(e["hp"], bonewild::GlobalParams::HP_MOB_PIG - 15) << e;
    EXPECT_EQ(e["max_hp"], bonewild::GlobalParams::HP_MOB_PIG);
    EXPECT_EQ(e["dead"], true);
    EXPECT_EQ(e["x"], 700.0);
    EXPECT_FALSE(hooks.spawn("Drop_Nothing", {0, 0}, why));
    EXPECT_NE(why.find("no type \"Drop_Nothing\""), std::string::npos) << why;
}

// A missile shows where it flies and whose it is; its attacker gone, it shows none.
TEST(WorldDump, AMissileShowsItsAttacker) {
    ScriptedWorld g;
    platform::Node* hero = g.world().things().find("Player");
    platform::Node* pig = g.world().things().spawn("Mob_Pig", 900, 300);
    g.step();
    ASSERT_TRUE(g.ctx->utils().shoot_missile(*pig, "beam", *hero));
    g.step();
    const platform::Node* beam = g.world().things().children().back().get();
    ASSERT_EQ(beam->name().rfind("Missile_Beam_", 0), 0u) << beam->name();
    auto e = g.entry(beam->name());
    EXPECT_EQ(e["type"], "Missile_Beam");
    EXPECT_EQ(e["attacker"], pig->name());
    EXPECT_EQ(e["x"], beam->position().x);
    EXPECT_FALSE(e.contains("hp")) << "no fighter";
    pig->queue_free();
    g.step();
    e = g.entry(beam->name());
    EXPECT_TRUE(e["attacker"].is_null()) << e;
}

// The dump's "hud" reads the top bar and the counter as they show: a change of the record
// shows only once the HUD has redrawn it.
TEST(WorldDump, TheHudPartIsWhatTheTopBarAndTheCounterShow) {
    ScriptedWorld g;
    const auto hud = [&g] { return g.dump()["hud"]; };
    EXPECT_EQ(hud(), nlohmann::json::parse(R"({"lv": 1, "hp": 100, "max_hp": 100, "xp": 0,
        "xp_max": 100, "bones": 10, "kill_counter": "0 / 8", "skull_charge": null, "skull_ready": false,
        "panel": {"skull": null, "item": null, "skulls": [], "items": {}}})"));
    auto& data = g.ctx->data().userData;
    data.hp = 40;
    data.xp = 30;
    EXPECT_EQ(hud()["hp"], 100) << "not redrawn yet";
    g.world().hud()->_get_xp(80);  // past 100: level 2, full hit points
    g.world().hud()->_get_bone(5);
    g.world()._on_Player_kill();
    EXPECT_EQ(hud(), nlohmann::json::parse(R"({"lv": 2, "hp": 100, "max_hp": 100, "xp": 0,
        "xp_max": 200, "bones": 15, "kill_counter": "1 / 8", "skull_charge": null, "skull_ready": false,
        "panel": {"skull": null, "item": null, "skulls": [], "items": {}}})"));
    g.world().hud()->_open_get_skull("Skull_Kong");
    EXPECT_EQ(g.dump()["visible"], nlohmann::json::array({"HUD/LevelUp", "HUD/GetSkull"}));
    g.world().find_as<platform::Control>("HUD/KillCounter")->set_visible(false);
    EXPECT_EQ(hud()["kill_counter"], nullptr);
}

// The hero: where it stands, what it plays, whether it is dead and its combat values.
TEST(WorldDump, TheHeroShowsItsPlaceClipAndValues) {
    ScriptedWorld g;
    nlohmann::json hero = g.dump()["hero"];
    EXPECT_EQ(hero, nlohmann::json({{"x", 480.0},
                                    {"y", 520.0},
                                    {"clip", "Idle"},
                                    {"isDeath", false},
                                    {"attack", 3},
                                    {"attack_speed", 1.0},
                                    {"speed", 58.0},
                                    {"radius", 10.0}}));
    g.tree().push_input({platform::InputEvent::Kind::TouchPress, {420, 180}});
    g.step(30);
    hero = g.dump()["hero"];
    EXPECT_EQ(hero["clip"], "Run");
    EXPECT_GT(hero["x"].get<double>(), 480.0);
    EXPECT_EQ(hero["y"], 520.0);
    dynamic_cast<bonewild::Fighter*>(g.world().things().find("Player"))->_death();
    hero = g.dump()["hero"];
    EXPECT_EQ(hero["isDeath"], true);
    EXPECT_EQ(hero["clip"], "Death");
}

// The skull power and the panel as they show: the charge while the button shows (null while no
// skull is worn), whether it is ready to fire, and what the panel highlights and counts.
TEST(WorldDump, TheHudPartHoldsTheSkullPowerAndThePanel) {
    ScriptedWorld g;
    auto& d = g.ctx->data().userData;
    d.skulls = {"Skull_Cat"};
    d.items = {{"Item_Club_1_1", 7, 280}};
    bonewild::ItemAndEquip& panel = g.world().hud()->item_and_equip();
    panel._set_skulls();
    panel._set_items();
    panel._equip_skull(false, "Skull_Cat");
    panel._equip_item(false, "Item_Club_1_1");
    auto hud = g.dump()["hud"];
    EXPECT_EQ(hud["skull_charge"], 30);
    EXPECT_EQ(hud["skull_ready"], false);
    EXPECT_EQ(hud["panel"], nlohmann::json::parse(R"({"skull": "Skull_Cat", "item": "Item_Club",
        "skulls": ["Skull_Cat"], "items": {"Item_Club": {"cnt": 1, "hp": 7, "max_hp": 280}}})"));
    g.step_seconds(31);
    hud = g.dump()["hud"];
    EXPECT_EQ(hud["skull_charge"], -1);
    EXPECT_EQ(hud["skull_ready"], true);
    panel._equip_skull(true, "Skull_Cat");
    hud = g.dump()["hud"];
    EXPECT_EQ(hud["skull_charge"], nullptr);
    EXPECT_EQ(hud["skull_ready"], false);
    EXPECT_EQ(hud["panel"]["skull"], nullptr);
}

// A friend shows as one: a skull power's, and a creature a smile turned, which keeps the type
// it was made of under its friend's name.
TEST(WorldDump, FriendsShowAsFriendsAndASmiledCreatureKeepsItsType) {
    ScriptedWorld g;
    platform::Node* rabbit = g.world().things().spawn("Mob_Friend_Rabbit", 700, 300);
    platform::Node* pig = g.world().things().spawn("Mob_Pig", 700, 100);
    g.step();
    EXPECT_EQ(g.entry(rabbit->name())["friend"], true);
    EXPECT_EQ(g.entry(pig->name())["friend"], false);
    ASSERT_TRUE(dynamic_cast<bonewild::Mob&>(*pig)._become_friend());
    const auto e = g.entry(pig->name());
    EXPECT_EQ(e["friend"], true) << e;
    EXPECT_EQ(e["type"], "Mob_Pig");
    EXPECT_EQ(e["name"].get<std::string>().rfind("Mob_Friend_", 0), 0u);
    EXPECT_EQ(e["hp"], bonewild::GlobalParams::HP_MOB_PIG);
}

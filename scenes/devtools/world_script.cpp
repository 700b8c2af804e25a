/*
 * Reads a running world into JSON for a script's dump and lets a script spawn a thing or change a
 * setting. world_dump casts the screen to World, walks the children of its Things through
 * thing_entry, then adds what the HUD shows, the hero and the floating feedback. add_world_hooks
 * joins that with the menu and settings parts for the runner, and add_game_hooks adds the player's
 * progress. The spawn, setting and progress hooks hold a reference to the tree, which therefore
 * has to outlive them.
 */
#include "scenes/devtools/world_script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "globals/game_context.h"
#include "globals/user_data_json.h"
#include "platform/core/clip_player.h"
#include "platform/core/context.h"
#include "platform/core/tree.h"
#include "platform/ui/control.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "scenes/HUD.h"
#include "scenes/ItemAndEquip.h"
#include "scenes/Player.h"
#include "scenes/Things.h"
#include "scenes/devtools/menu_script.h"
#include "scenes/feedback/FeedbackLayer.h"
#include "scenes/huds/BottomRightHUD.h"
#include "scenes/huds/TopHUD.h"
#include "scenes/kit/fighter.h"
#include "scenes/kit/name_classes.h"
#include "scenes/kit/thing_factory.h"
#include "scenes/missiles/Missile.h"
#include "scenes/mobs/actor.h"
#include "scenes/shown_values.h"
#include "scenes/worlds/World.h"

namespace bonewild {
namespace {

// Shown for a while, then hidden again by the HUD: a dump lists them while they show.
constexpr std::array<std::string_view, 4> kBanners = {"WorldName", "KingIsComing", "LevelUp",
                                                      "GetSkull"};

nlohmann::json thing_entry(const platform::Node& thing, const ThingFactory* factory) {
    // A creature a smile turned keeps the type it was made of under its friend's name.
    const auto* actor = dynamic_cast<const Actor*>(&thing);
    // The factory may be null and a name may match no blueprint; then only an actor can still tell
    // its type, and other things get an empty one.
    const Blueprint* bp = factory ? factory->blueprints().match(thing.name()) : nullptr;
    auto* clips = thing.find_as<platform::ClipPlayer>("AnimationPlayer");
    nlohmann::json entry = {{"name", thing.name()},
                            {"type", actor ? actor->type()
                                     : bp  ? bp->type
                                           : std::string()},
                            {"x", thing.position().x},
                            {"y", thing.position().y},
                            {"clip", clips ? clips->current() : std::string()}};
    if (auto* fighter = dynamic_cast<const Fighter*>(&thing)) {
        entry["hp"] = fighter->shown_hp();
        entry["max_hp"] = fighter->shown_max_hp();
        entry["dead"] = fighter->isDeath;
        // On the hero's side: the mark over its head and the green bar show it.
        entry["friend"] = is_friend_name(thing.name());
    }
    // Whose side a missile is on: its attacker's name, null once the attacker has gone.
    if (auto* missile = dynamic_cast<const Missile*>(&thing)) {
        // On a missile a null attacker means that it has gone; on other things the key is absent.
        const platform::Node* by = missile->attacker.get();
        entry["attacker"] = by ? nlohmann::json(by->name()) : nlohmann::json(nullptr);
    }
    return entry;
}

// What the top bar and the kill counter show: the labels' numbers and the bars' values.
nlohmann::json hud_entry(World& world) {
    HUD* hud = world.hud();
    if (!hud) return nullptr;
    auto* counter = hud->find_as<platform::Control>("KillCounter");
    auto* count = hud->find_as<platform::Label>("KillCounter/Cnt");
    const BottomRightHUD& power = hud->skull_power();
    nlohmann::json entry = top_bar_dump(hud->top());
    // The count is passed on as the label's text, so a reader gets the string "7", not the number
    // 7.
    entry["kill_counter"] = counter && count && counter->visible_in_tree()
                                ? nlohmann::json(count->text())
                                : nlohmann::json(nullptr);
    // Null stands for a hidden button, which keeps a charge of 0 on a visible button apart from no
    // button at all. "skull_ready" is reported in both cases.
    entry["skull_charge"] = power.button_shown() ? nlohmann::json(power.cnt_skull_power_charge)
                                                 : nlohmann::json(nullptr);
    entry["skull_ready"] = power.light_shown();
    entry["panel"] = hud->item_and_equip().shown();
    return entry;
}

// The hero as the player sees it: where it stands, its clip, whether it is dead, and its
// combat values with the skull's and weapon's bonuses.
nlohmann::json hero_entry(World& world) {
    auto* hero = world.things().find_as<Player>("Player");
    if (!hero) return nullptr;
    return {{"x", hero->position().x},       {"y", hero->position().y},
            {"clip", hero->clip()},          {"isDeath", hero->isDeath},
            {"attack", hero->params.attack}, {"attack_speed", hero->params.attack_speed},
            {"speed", hero->params.speed},   {"radius", hero->attack_radius()}};
}

// What floats over the world now, the walk's marker and the edge arrow, in the world's
// coordinates (the things' positions).
void add_feedback(World& world, nlohmann::json& out) {
    // Without a HUD or its feedback layer, "feedback", "marker" and "pointer" are left out of the
    // dump altogether; with one they are written even when nothing shows, as an empty list or
    // null.
    const FeedbackLayer* shown = world.hud() ? world.hud()->feedback() : nullptr;
    if (!shown) return;
    const FeedbackLayer& layer = *shown;
    // Indexed by the text's kind, so the words must stand in the order of that enum, and a new
    // kind needs its word here or the lookup reads past the end.
    static constexpr const char* kKinds[] = {"damage", "xp", "bone", "notice"};
    nlohmann::json floating = nlohmann::json::array();
    for (const FloatingText& t : layer.texts().items()) {
        // Converted so that a script can compare a text's "x" and "y" directly with those of a
        // thing.
        const platform::Vec2 at = layer.in_things(FloatingTexts::point(t));
        floating.push_back({{"kind", kKinds[static_cast<int>(t.kind)]},
                            {"text", t.text},
                            {"x", at.x},
                            {"y", at.y},
                            {"side", t.side == FloatSide::Ally ? "ally" : "foe"},
                            {"age", t.age}});
    }
    out["feedback"] = std::move(floating);
    const auto marker = layer.marker();
    // The zero vector only fills m when there is no marker; it does not reach the dump, which then
    // gets null.
    const platform::Vec2 m = marker ? layer.in_things(*marker) : platform::Vec2{};
    out["marker"] = marker ? nlohmann::json{{"x", m.x}, {"y", m.y}} : nlohmann::json(nullptr);
    // Unlike the texts and the marker, the arrow's point is not put through in_things, so it must
    // not be compared with the things' positions.
    const auto pointer = layer.pointer();
    out["pointer"] = pointer ? nlohmann::json{{"to", std::string(pointer->to)},
                                              {"angle", pointer->arrow.angle},
                                              {"x", pointer->arrow.at.x},
                                              {"y", pointer->arrow.at.y}}
                             : nlohmann::json(nullptr);
}

}  // namespace

// Both hud_entry and the home screen's "hud" are built on this, so a key changed here changes in
// both dumps.
nlohmann::json top_bar_dump(const TopHUD& top) {
    return {{"lv", shown_number(top.lv_label())},
            {"hp", bar_number(top.hp_bar().value())},
            {"max_hp", bar_number(top.hp_bar().max_value())},
            {"xp", bar_number(top.xp_bar().value())},
            {"xp_max", bar_number(top.xp_bar().max_value())},
            {"bones", shown_number(top.point_label())}};
}

nlohmann::json world_dump(platform::Node& screen) {
    auto* world = dynamic_cast<World*>(&screen);
    // The in_tree test has to come before the rest, which reads the screen's context and calls
    // paused() on its tree.
    if (!world || !screen.in_tree()) return nlohmann::json::object();
    const ThingFactory* factory = thing_factory(screen.context());
    nlohmann::json things = nlohmann::json::array();
    for (const auto& thing : world->things().children())
        things.push_back(thing_entry(*thing, factory));
    nlohmann::json out = {{"world",
                           {{"cnt_kill", world->cnt_kill},
                            {"paused", screen.tree()->paused()},
                            {"things", std::move(things)}}},
                          {"hud", hud_entry(*world)},
                          {"hero", hero_entry(*world)}};
    add_feedback(*world, out);
    // The first-game hint on the screen now, by its key.
    const auto hint = world->hud() ? world->hud()->hints().shown() : std::nullopt;
    // Written even without a HUD, as null, unlike the keys that add_feedback may leave out.
    out["hint"] = hint ? nlohmann::json(*hint) : nlohmann::json(nullptr);
    return out;
}

// Goes by name alone: whether the element is visible or where it hangs in the tree is not looked
// at here.
bool is_banner(const platform::Control& element) {
    return std::find(kBanners.begin(), kBanners.end(), element.name()) != kBanners.end();
}

bool spawn_in_world(platform::Tree& tree, const std::string& type, platform::Vec2 at,
                    std::string& error) {
    auto* world = dynamic_cast<World*>(tree.current_screen());
    if (!world) {
        error = "the screen " + tree.current_screen_name() + " is not a world";
        return false;
    }
    const ThingFactory* factory = thing_factory(tree.context());
    // Asked before spawning so that a wrong type name gets a message of its own; a spawn that
    // fails after this can only point to the log.
    if (!factory || !factory->spawnable(type)) {
        error = "no type \"" + type + "\" that spawns (creatures, kings, pickups, effects)";
        return false;
    }
    if (!world->things().spawn(type, at.x, at.y)) {
        error = "see the log";
        return false;
    }
    return true;
}

void add_world_hooks(platform::ScriptRunner::Hooks& hooks, platform::Tree& tree) {
    hooks.screen_details = [](platform::Node& screen) {
        // update merges at the top level, where a later key replaces an equal earlier one. The
        // parts keep apart by using different keys: a world's "hud" is at the top, the home
        // screen's lies inside "home".
        nlohmann::json details = world_dump(screen);
        details.update(menu_dump(screen));
        details.update(settings_dump(screen));
        return details;
    };
    hooks.is_banner = is_banner;
    // Captures the tree and not a world, so a spawn goes to whichever screen is current when the
    // script asks for it.
    hooks.spawn = [&tree](const std::string& type, platform::Vec2 at, std::string& why) {
        return spawn_in_world(tree, type, at, why);
    };
    hooks.setting = [&tree](const std::string& name, const std::string& value, std::string& why) {
        return game(tree.root()).settings().set_by_name(name, value, why);
    };
}

void add_game_hooks(platform::ScriptRunner::Hooks& hooks, platform::Tree& tree) {
    // Encodes the progress as it stands in memory at the call, then parses that text back, so the
    // dump has the same fields as encode_user_data writes. With exceptions off, text that does not
    // parse gives a discarded value instead of a throw.
    hooks.progress = [&tree] {
        return nlohmann::json::parse(encode_user_data(game(tree.root()).data().userData), nullptr,
                                     false);
    };
    add_world_hooks(hooks, tree);
}

}  // namespace bonewild

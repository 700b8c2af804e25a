// What scripted input (`--script`) sees of the game's screens and does in its worlds: the
// world part of a dump, which shown elements count as banners, and creating a thing.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/vec2.h"
#include "platform/ui/script.h"

namespace platform {
class Control;
class Node;
class Tree;
}  // namespace platform

namespace bonewild {

class TopHUD;

// What a top bar shows: {"lv", "hp", "max_hp", "xp", "xp_max", "bones"}, the level label's and
// the bone counter's numbers and the bars' values and ranges (a world's HUD and the home
// screen).
nlohmann::json top_bar_dump(const TopHUD& top);

// On a world screen, {"world": {"cnt_kill", "paused", "things": [...]}, "hud": {...},
// "hero": {...}}: every child of the world's Things in tree order with its name, blueprint
// type, position, playing clip and, for fighters, "hp", "max_hp", "dead" and "friend" (on the
// hero's side); what the HUD shows: "lv", "hp", "max_hp", "xp", "xp_max", "bones" as the top
// bar's labels and bars show them, and "kill_counter", the counter's text (null while it is
// hidden); and the hero's "x", "y", "clip", "isDeath", "attack", "attack_speed", "speed",
// "radius" (null without a hero); "feedback", what floats over the world now ({"kind":
// "damage", "xp", "bone" or "notice", "text", "x", "y" in the things' coordinates, "side": "foe"
// or "ally", "age" in s}), "marker", where a touch sends the hero ({"x", "y"} or null), and
// "pointer", the edge arrow ({"to": a king's type or "Zone_BackHome", "angle" in degrees
// clockwise from the right, "x", "y" on the screen} or null), and "hint", the key of the
// first-game hint on the screen ("HINT_WALK") or null. On any other screen an empty object.
nlohmann::json world_dump(platform::Node& screen);

// The banners the HUD shows for a while (world name, king is coming, level-up, skull won), by
// element name.
bool is_banner(const platform::Control& element);

// Creates a thing of `type` through the current world's Things at the world point. Refused,
// with `error` set, when the screen is not a world or `type` is not one that spawns.
bool spawn_in_world(platform::Tree& tree, const std::string& type, platform::Vec2 at,
                    std::string& error);

// Gives a script runner the three above: the dump's world part (and the menu screens' and the
// settings' parts, scenes/devtools/menu_script.h) and banners, and spawn; and `setting`, which
// changes one of the player's settings by name (Settings::set_by_name).
void add_world_hooks(platform::ScriptRunner::Hooks& hooks, platform::Tree& tree);

// What the program's --script needs besides its screenshots (the window's, the headless
// drawing's or the page's): the progress record a dump prints, and the world hooks above.
void add_game_hooks(platform::ScriptRunner::Hooks& hooks, platform::Tree& tree);

}  // namespace bonewild

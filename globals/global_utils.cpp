/*
 * Makes instance names and launches missiles for attackers. shoot_missile() looks up the missile
 * kind, checks that the screen can hold it, works out start and aim, has MissileMaker build the
 * node, then names it, places it and hands it to the screen's "Things" node. Names and random
 * points draw from the same generator, so adding or reordering draws changes later results.
 */
#include "globals/global_utils.h"

#include "globals/game_context.h"
#include "globals/missile_kinds.h"
#include "globals/missile_maker.h"
#include "platform/core/context.h"
#include "platform/core/node.h"
#include "platform/core/tree.h"

namespace bonewild {

GlobalUtils::GlobalUtils(platform::Context& ctx) : ctx_(ctx), rng_(ctx.random().make_generator()) {}

// The time parts are joined without padding: "Item_Club" at 9:05:07 with draw 42 gives
// "Item_Club_957_42".
std::string GlobalUtils::unique_name(std::string_view name, platform::ClockTime at,
                                     std::int64_t draw) {
    std::string out(name);
    out += '_';
    out += std::to_string(at.hour);
    out += std::to_string(at.minute);
    out += std::to_string(at.second);
    out += '_';
    out += std::to_string(draw);
    return out;
}

std::string GlobalUtils::create_unique_name(std::string_view name) {
    const platform::ClockTime now = ctx_.clock().now();
    return unique_name(name, now, rng_.randi_range(0, kMaxNameDraw));
}

// A point drawn uniformly in the box from `lo` to `hi`, x first.
platform::Vec2 GlobalUtils::draw_point(platform::Vec2 lo, platform::Vec2 hi) {
    const double x = rng_.randf_range(lo.x, hi.x);
    const double y = rng_.randf_range(lo.y, hi.y);
    return {x, y};
}

bool GlobalUtils::shoot_missile(platform::Node& attacker, std::string_view type,
                                platform::Node& target) {
    // An unknown kind is the one failure logged here; the later ones return false silently.
    const MissileKind* kind = missile_kind(type);
    if (!kind) {
        ctx_.log().error("shoot_missile: no missile kind \"" + std::string(type) + "\"");
        return false;
    }
    // Only a world holds missiles: anywhere else one would be made and never placed.
    platform::Node* screen = ctx_.tree().current_screen();
    if (!screen || screen->name().find("World") == std::string::npos || !attacker.in_tree() ||
        !target.in_tree())
        return false;
    platform::Node* things = screen->find_child("Things");
    const auto* maker = ctx_.service<MissileMaker>();
    if (!things || !maker) return false;

    // Everything is placed in the container's coordinates.
    const platform::Vec2 origin = things->global_position();
    // Subtracting the container's origin turns a world position into a local one: with origin
    // (100, 50), a target at (300, 250) becomes (200, 200).
    const platform::Vec2 at_target = target.global_position() - origin;
    platform::Vec2 start = attacker.global_position() - origin - platform::Vec2{0, kMissileLift};
    // Replaces the start at the attacker with a point in a square around the target. With spread
    // 40 and a target at (200, 100), x lies in 160 to 240 and y in 60 to 140.
    if (kind->start == MissileStart::NearTarget)
        start = draw_point(at_target - platform::Vec2{kind->spread, kind->spread},
                           at_target + platform::Vec2{kind->spread, kind->spread});
    platform::Vec2 aim = at_target;
    if (kind->aim == MissileAim::Anywhere) {
        const platform::Node* lo = screen->find_child("MinPos");
        const platform::Node* hi = screen->find_child("MaxPos");
        // Both corners are needed to draw a point; otherwise the aim stays on the target.
        if (lo && hi)
            aim = draw_point(lo->global_position() - origin, hi->global_position() - origin);
    }
    auto missile = maker->make_missile(kind->type, attacker, aim);
    // Leaves before a name is drawn or a sound played, so a failed launch has no effect here.
    if (!missile) return false;
    missile->set_name(create_unique_name(kind->type));
    missile->set_position(start);
    // kind->sound is a pointer to a member of Global, so the kind selects a player from the sound
    // bank; a null player is skipped.
    if (kind->sound)
        if (SoundPlayer* sound = game(attacker).global().*(kind->sound)) sound->play();
    // Comes last because the move gives up ownership: missile is empty afterwards, and the node
    // joins its parent already named and placed.
    things->add_child(std::move(missile));
    return true;
}

}  // namespace bonewild

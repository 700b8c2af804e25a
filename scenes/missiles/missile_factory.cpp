/*
 * Turns a type name into a missile bound to its attacker, or null when the type lacks a blueprint
 * or a row.
 */
#include "scenes/missiles/missile_factory.h"

#include "scenes/kit/thing_factory.h"
#include "scenes/missiles/Missile.h"

namespace bonewild {

std::unique_ptr<platform::Node> MissileFactory::make_missile(std::string_view type,
                                                             platform::Node& attacker,
                                                             platform::Vec2 target_pos) const {
    const Blueprint* bp = things_.blueprints().find(type);
    if (!bp) return nullptr;
    auto missile = Missile::make(*bp, things_);
    if (!missile) return nullptr;
    missile->attacker = platform::Handle<platform::Node>(&attacker);
    // Must be set before the missile enters the tree, as Missile::ready() aims from it.
    missile->target_pos = target_pos;
    return missile;
}

}  // namespace bonewild

/*
 * Turns a type name and a world point into a new child: both are checked first, then the factory
 * builds the thing, which is named and placed before it is handed over.
 */
#include "scenes/Things.h"

#include <cmath>
#include <string>

#include "globals/game_context.h"
#include "scenes/kit/thing_factory.h"

namespace bonewild {

platform::Node* Things::spawn(std::string_view type, double x, double y) {
    if (!in_tree()) return nullptr;
    GameContext& g = game(*this);
    ThingFactory* factory = thing_factory(g);
    if (!factory || !factory->spawnable(type)) {
        g.log().error("spawn: no such type \"" + std::string(type) + "\"");
        return nullptr;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) {
        g.log().error("spawn: \"" + std::string(type) + "\" at a point that is not a number");
        return nullptr;
    }
    // Dereferencing the found blueprint relies on the `spawnable` check above.
    auto thing = factory->make(*factory->blueprints().find(type));
    thing->set_name(g.utils().create_unique_name(type));
    thing->set_position({x, y});
    return add_child(std::move(thing));
}

}  // namespace bonewild

/*
 * Gives the runtime what it needs to turn a layout into a world. install_world_kit adds the thing
 * factory as a service, loads it, has register_families tell it how each family is built, and then
 * registers the layout kinds, each with a function from an element's name to a new node. For a
 * "thing" the name leads to a blueprint, and the factory makes the node from that; the other kinds
 * go straight to their class. Several lambdas hold the factory by reference, so it must live as
 * long as they can be called.
 */
#include "scenes/world_kit.h"

#include <string_view>
#include <vector>

#include "platform/core/assets.h"
#include "platform/runtime/runtime.h"
#include "scenes/HUD.h"
#include "scenes/InputHelper.h"
#include "scenes/ItemAndEquip.h"
#include "scenes/Player.h"
#include "scenes/Things.h"
#include "scenes/buildings/Building.h"
#include "scenes/drops/Drop.h"
#include "scenes/effects/Effect.h"
#include "scenes/huds/AnimatedControl.h"
#include "scenes/huds/BottomRightHUD.h"
#include "scenes/huds/TopHUD.h"
#include "scenes/kings/King.h"
#include "scenes/kit/standing_thing.h"
#include "scenes/kit/thing_factory.h"
#include "scenes/kit/thing_parts.h"
#include "scenes/missiles/Missile.h"
#include "scenes/missiles/missile_factory.h"
#include "scenes/missiles/missile_types.h"
#include "scenes/mobs/Mob.h"
#include "scenes/natures/Nature.h"
#include "scenes/worlds/Ground.h"
#include "scenes/worlds/Zone.h"
#include "scenes/worlds/world_checks.h"

namespace bonewild {
namespace {

// A behaviour class whose constructor takes the blueprint, with the blueprint's parts.
template <class T>
ThingFactory::Maker with_parts(const ThingFactory& factory) {
    // T is built from the blueprint alone; add_parts then needs the factory as well, which is why
    // the maker captures it.
    return [&factory](const Blueprint& bp) -> std::unique_ptr<platform::Node> {
        auto thing = std::make_unique<T>(bp);
        // The parts go on before the node is handed out, so its children are there by the time it
        // joins a tree.
        add_parts(*thing, bp, factory);
        return thing;
    };
}

}  // namespace

// The makers come in three forms: with_parts for a class built straight from its blueprint, a make
// function of the class for Player and Missile, and mob_maker or king_maker for the creatures.
void register_families(ThingFactory& factory) {
    factory.register_family("Player",
                            [&factory](const Blueprint& bp) { return Player::make(bp, factory); });
    factory.register_family("Zone", with_parts<Zone>(factory));
    factory.register_family("Drop", with_parts<Drop>(factory));
    factory.register_family("Nature", with_parts<Nature>(factory));
    factory.register_family("Building", with_parts<Building>(factory));
    factory.register_family("Effect", with_parts<Effect>(factory));
    factory.register_family("Mob", mob_maker(factory));
    factory.register_family("King", king_maker(factory));
    // A missile made this way has no attacker and harms no one; shoot_missile gives one.
    factory.register_family("Missile", [&factory](const Blueprint& bp) {
        std::unique_ptr<platform::Node> missile = Missile::make(bp, factory);
        // Without a missile from Missile::make the blueprint still stands as a plain thing. The
        // pointer is held as a Node so that both branches have one type.
        return missile ? std::move(missile) : make_standing_thing(bp, factory);
    });
}

std::optional<std::string> install_world_kit(platform::Runtime& rt) {
    auto& factory = rt.add_service(std::make_unique<ThingFactory>());
    std::vector<std::string_view> missiles;
    for (const MissileType& t : kMissileTypes) missiles.push_back(t.type);
    // A problem is kept rather than returned at once: the families, the missile maker and the
    // layout kinds are still registered, and the caller gets it at the end.
    auto problem = factory.load(platform::asset_dir(), missiles);
    register_families(factory);
    // Registered under MissileMaker, so code that asks for the service names that type and not
    // MissileFactory.
    rt.add_service<MissileMaker>(std::make_unique<MissileFactory>(factory));
    auto& layouts = rt.layouts();
    // A thing placed by a layout takes the blueprint of the longest type name in its name
    // ("Nature_Tree_3" is a "Nature_Tree"); a name that holds none makes nothing, and the
    // problem says why.
    layouts.register_kind(
        "thing",
        [&factory](const std::string& name) {
            const Blueprint* bp = factory.blueprints().match(name);
            return bp ? factory.make(*bp) : nullptr;
        },
        [&factory](const std::string& name) {
            return unknown_thing_reason(factory.blueprints(), name);
        });
    layouts.register_kind("things",
                          [](const std::string& name) { return std::make_unique<Things>(name); });
    // Ground gets no factory here; it looks the factory up through its context in ready().
    layouts.register_kind("ground",
                          [](const std::string& name) { return std::make_unique<Ground>(name); });
    layouts.register_kind("input_helper", [](const std::string& name) {
        return std::make_unique<InputHelper>(name);
    });
    layouts.register_kind("hud",
                          [](const std::string& name) { return std::make_unique<HUD>(name); });
    layouts.register_kind("top_hud",
                          [](const std::string& name) { return std::make_unique<TopHUD>(name); });
    layouts.register_kind("bottom_right_hud", [](const std::string& name) {
        return std::make_unique<BottomRightHUD>(name);
    });
    layouts.register_kind("item_and_equip", [](const std::string& name) {
        return std::make_unique<ItemAndEquip>(name);
    });
    // A control that follows its name's clips (the king-is-coming warning's "Blink").
    layouts.register_kind("animated", [&factory](const std::string& name) {
        return std::make_unique<AnimatedControl>(name, factory.clips());
    });
    return problem;
}

}  // namespace bonewild

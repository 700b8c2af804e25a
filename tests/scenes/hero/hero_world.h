// A world with the real hero, started from a crafted progress record (written before the game
// is built), its spawn timer stopped so that only what a test places is in it beside the
// layout's own things; and ways to place things in reach and to touch the screen.
#pragma once

#include <string>

#include "platform/core/timer.h"
#include "scenes/Player.h"
#include "scenes/Things.h"
#include "scenes/thing_factory.h"
#include "scenes/worlds/World.h"
#include "tests/scenes/screen_driver.h"

namespace bonewild::testing {

struct HeroWorld : ScreenDriver {
    // `save` is the save file's text (none: a new game); `before_start` runs once the game
    // stands and before the world is built (to register a behaviour class of the test's own).
    template <class F>
    HeroWorld(const std::string& save, F before_start, const std::string& world = "World_Jungle")
        : ScreenDriver(false) {
        if (!save.empty()) dir.write(GlobalData::kFileName, save);
        build();
        before_start(*this);
        start(world);
        step();
        el<platform::Timer>("SpawnMobTimer")->stop();
    }
    explicit HeroWorld(const std::string& save = "", const std::string& world = "World_Jungle")
        : HeroWorld(
              save, [](HeroWorld&) {}, world) {}

    World& world() { return *dynamic_cast<World*>(screen()); }
    Things& things() { return world().things(); }
    Player& hero() { return *el<Player>("Things/Player"); }
    platform::Vec2 hero_at() { return hero().position(); }

    // Creates a thing through the container, `d` from the hero; it joins at the end of the
    // next frame, and the hero's reach hears of it in the step after.
    platform::Handle<platform::Node> spawn(const std::string& type, platform::Vec2 d) {
        const platform::Vec2 at = hero_at() + d;
        return platform::Handle<platform::Node>(things().spawn(type, at.x, at.y));
    }
    // A thing of any type as a layout places it: made by the factory, named `name`.
    platform::Node* place(const std::string& type, const std::string& name, platform::Vec2 d) {
        ThingFactory* factory = thing_factory(*ctx);
        auto thing = factory->make(*factory->blueprints().find(type));
        thing->set_name(name);
        thing->set_position(hero_at() + d);
        return things().add_child(std::move(thing));
    }
    // A press at a screen point, heard by whatever takes it there (the HUD first, then the
    // world's touch catcher).
    void touch_screen(platform::Vec2 p) { touch(p.x, p.y); }
    // The screen point over a world point, through the view in force now.
    platform::Vec2 on_screen(platform::Vec2 world_point) {
        return ctx->views().current()->world_to_screen(world_point);
    }
    // Shots asked for so far (nothing flies yet; shoot_missile logs them).
    std::size_t shots(const std::string& kind) {
        return log().count("shoot_missile: " + kind + " from Player");
    }
};

}  // namespace bonewild::testing

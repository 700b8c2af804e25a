// A world with the real hero, started from a crafted progress record (written before the game
// is built), its spawn timer stopped so that only what a test places is in it beside the
// layout's own things; and ways to place things in reach, to touch the screen and to find the
// hero's missiles.
#pragma once

#include <algorithm>

#include <string>
#include <vector>

#include "globals/missile_kinds.h"

#include "platform/core/timer.h"
#include "scenes/Player.h"
#include "scenes/Things.h"
#include "scenes/kit/thing_factory.h"
#include "scenes/missiles/Missile.h"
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
    // The hero's missiles of a kind in the world, once the frame that places what it has just
    // fired has ended (this steps one frame).
    std::vector<Missile*> missiles(const std::string& kind) {
        step();
        std::vector<Missile*> out;
        const MissileKind* k = missile_kind(kind);
        EXPECT_NE(k, nullptr) << kind;
        if (!k) return out;
        for (const auto& thing : things().children()) {
            auto* m = dynamic_cast<Missile*>(thing.get());
            if (m && m->name().starts_with(k->type) && m->attacker.get() == &hero())
                out.push_back(m);
        }
        return out;
    }
    // The hero's missiles of `kind` in the world (see `missiles`), or those of them aimed at the
    // thing named `target`.
    std::size_t shots(const std::string& kind, const std::string& target = "") {
        auto found = missiles(kind);
        if (target.empty()) return found.size();
        platform::Node* at = things().find(target);
        if (!at) return 0;
        return static_cast<std::size_t>(std::count_if(found.begin(), found.end(), [at](Missile* m) {
            return m->target_pos == at->position();
        }));
    }
};

}  // namespace bonewild::testing

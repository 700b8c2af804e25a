// The jungle with the real hero (its own attacks and regeneration stopped) and, for the
// creatures, friends and kings, standing fighters of the test's own that count what is done
// to them; its scenery cleared around the hero. Missiles are fired through shoot_missile or
// placed exactly where a test wants them.
#pragma once

#include <string>
#include <vector>

#include "globals/missile_kinds.h"
#include "globals/missile_maker.h"
#include "platform/core/timer.h"
#include "scenes/kit/fighter.h"
#include "scenes/kit/thing_parts.h"
#include "scenes/missiles/Missile.h"
#include "tests/scenes/hero/hero_world.h"

namespace bonewild::testing {

// A fighter that stands still with its stat table's values and counts the calls it hears.
class Dummy : public platform::MovingBody, public Fighter {
  public:
    explicit Dummy(const Blueprint& bp) : MovingBody(bp.type) { apply_collision(bp, *this); }
    void _set_hp_bar() override { ++bars; }
    void _damage() override { ++damages; }
    void _death() override {
        ++deaths;
        isDeath = true;
    }
    void _remove_from_target_list(platform::Node* target) override {
        removed.push_back(target ? target->name() : std::string());
    }
    // As the creature class does it: the new name at once.
    void _become_friend(const std::string& friend_name) override {
        friend_names.push_back(friend_name);
        set_name(friend_name);
    }
    int bars = 0, damages = 0, deaths = 0;
    std::vector<std::string> removed, friend_names;

  protected:
    void ready() override {
        const auto& tables = game(*this).params();
        tables.set_params(name(), params, CombatParams{});
        tables.set_max_params(name(), max_hp);
    }
};

struct MissileWorld : HeroWorld {
    explicit MissileWorld(const std::string& save = "")
        : HeroWorld(save, [](HeroWorld& w) {
              ThingFactory* factory = thing_factory(*w.ctx);
              auto dummy = [factory](const Blueprint& bp) {
                  auto d = std::make_unique<Dummy>(bp);
                  add_parts(*d, bp, *factory);
                  return std::unique_ptr<platform::Node>(std::move(d));
              };
              factory->register_family("Mob", dummy);
              factory->register_family("King", dummy);
          }) {
        for (const auto& thing : things().children())
            if (thing->name() != "Player" && thing->position().distance_to(hero_at()) < 300)
                thing->queue_free();
        step(2);
        el<platform::Timer>("Things/Player/AttackTimer")->stop();
        el<platform::Timer>("Things/Player/CommonTimer")->stop();
    }

    // A fighter of `type` `d` from the hero, standing in the world when this returns.
    Dummy& dummy(const std::string& type, platform::Vec2 d) {
        auto h = spawn(type, d);
        step();
        return *dynamic_cast<Dummy*>(h.get());
    }
    // A thing as a layout places it (a tree, a rock), `d` from the hero.
    platform::Node& scenery(const std::string& type, platform::Vec2 d) {
        platform::Node* n = place(type, type + "_900", d);
        step();
        return *n;
    }

    // Fires through shoot_missile; the missile made, once it stands in the world (after the
    // frame that places it), or null.
    Missile* fire(platform::Node& attacker, const std::string& kind, platform::Node& target) {
        const bool made = ctx->utils().shoot_missile(attacker, kind, target);
        step();
        return made ? newest() : nullptr;
    }
    // A missile of `type` fired by `attacker` (none: no attacker) standing `lift` px above the
    // feet of whatever stands at `at`, as a shot starts above its attacker, aimed at `at`;
    // in the world when this returns, before any physics step has seen it.
    Missile& put(const std::string& type, platform::Node* attacker, platform::Vec2 at) {
        std::unique_ptr<platform::Node> m;
        if (attacker) {
            m = ctx->service<MissileMaker>()->make_missile(type, *attacker, at);
        } else {
            ThingFactory* factory = thing_factory(*ctx);
            m = factory->make(*factory->blueprints().find(type));
            dynamic_cast<Missile&>(*m).target_pos = at;
        }
        m->set_name(ctx->utils().create_unique_name(type));
        m->set_position(at - platform::Vec2{0, kMissileLift});
        things().add_child(std::move(m));
        step();
        return *newest();
    }
    Missile& put(const std::string& type, platform::Node& attacker, platform::Node& over) {
        return put(type, &attacker, over.position());
    }

    // The last missile in the container.
    Missile* newest() {
        Missile* last = nullptr;
        for (const auto& thing : things().children())
            if (auto* m = dynamic_cast<Missile*>(thing.get())) last = m;
        return last;
    }
    // The container's missiles of a type still in the world.
    std::vector<Missile*> of_type(const std::string& type) {
        std::vector<Missile*> out;
        for (const auto& thing : things().children())
            if (auto* m = dynamic_cast<Missile*>(thing.get());
                m && m->name().starts_with(type) && !m->is_queued_for_free())
                out.push_back(m);
        return out;
    }
    std::int64_t hp() { return record().hp; }
    // Takes `thing` and every missile out of the world, for the next case.
    void clear(platform::Node& thing) {
        thing.queue_free();
        for (Missile* m : of_type("Missile_")) m->queue_free();
        step();
    }
};

}  // namespace bonewild::testing

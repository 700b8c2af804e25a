// The jungle with the real hero (its own attacks stopped, so that only the test strikes) and
// real kings and creatures made through the container; ways to find what a king has made.
#pragma once

#include <string>
#include <vector>

#include "globals/missile_kinds.h"
#include "scenes/kings/King.h"
#include "scenes/missiles/Missile.h"
#include "tests/scenes/mobs/mob_world.h"

namespace bonewild::testing {

// The "Spawn" of a king lasts 0.8 s.
inline constexpr double kKingSpawn = 0.9;

struct KingWorld : MobWorld {
    explicit KingWorld(const std::string& save = "", const std::string& world = "World_Jungle")
        : MobWorld(save, world) {
        el<platform::Timer>("Things/Player/AttackTimer")->stop();
        // Enough to outlive every king's blows in a table of cases.
        record().hp = record().max_hp = 1'000'000;
    }

    // A king of `type` `d` from the hero, joined (its "Spawn" begun) when this returns.
    King* king(const std::string& type, platform::Vec2 d = kAway) {
        auto h = spawn(type, d);
        step();
        auto* k = dynamic_cast<King*>(h.get());
        EXPECT_NE(k, nullptr) << type;
        return k;
    }
    // Past its "Spawn", its attack rhythm stopped so that the test fires it.
    King* started_king(const std::string& type, platform::Vec2 d = kAway) {
        King* k = king(type, d);
        if (!k) return nullptr;
        k->timer("AttackTimer")->stop();
        step_seconds(kKingSpawn);
        return k;
    }
    // Past its "Spawn", back where it was made and held there: idle, its waits stopped (a king
    // that runs from its spawn would be gone), its areas up to date.
    King* held_king(const std::string& type, platform::Vec2 d = kAway) {
        King* k = started_king(type, d);
        if (!k) return nullptr;
        k->set_position(hero_at() + d);
        k->_idle();
        for (const char* t : {"IdleTimer", "RunTimer", "DirectionTimer"}) k->timer(t)->stop();
        step(2);
        return k;
    }
    // The missiles of `kind` fired by `by` in the world, once the frame that places them ended.
    std::size_t missiles_of(const King& by, const std::string& kind) {
        step();
        const MissileKind* k = missile_kind(kind);
        if (!k) return 0;
        std::size_t n = 0;
        for (const auto& thing : things().children()) {
            auto* m = dynamic_cast<Missile*>(thing.get());
            n += m && m->name().starts_with(k->type) && m->attacker.get() == &by;
        }
        return n;
    }
    // A hit as an attacker deals it: `hp` off, the bar, then the death or the hurt.
    static void strike(King& k, std::int64_t hp) {
        k.params.hp -= hp;
        k._set_hp_bar();
        if (k.params.hp <= 0)
            k._death();
        else
            k._damage();
    }
};

}  // namespace bonewild::testing

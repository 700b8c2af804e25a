// A world with the real hero and real creatures, its spawn timer stopped (HeroWorld), and ways
// to make creatures through the container, to find what they made and to reach their parts.
#pragma once

#include "globals/missile_kinds.h"
#include "scenes/missiles/Missile.h"

#include <string>
#include <vector>

#include "platform/physics/area.h"
#include "scenes/mobs/Mob.h"
#include "scenes/mobs/hp_bar.h"
#include "tests/scenes/hero/hero_world.h"

namespace bonewild::testing {

// Far enough from the hero that neither sees the other (sights reach 130 px at most).
inline constexpr platform::Vec2 kAway{0, -200};

struct MobWorld : HeroWorld {
    using HeroWorld::HeroWorld;

    // A creature of `type` made through the container `d` from the hero; it has joined (and
    // started its "Spawn") when this returns, and its areas hear of their bodies in the next
    // step.
    Mob* mob(const std::string& type, platform::Vec2 d = kAway) {
        auto h = spawn(type, d);
        step();
        auto* m = dynamic_cast<Mob*>(h.get());
        EXPECT_NE(m, nullptr) << type;
        return m;
    }
    // Past the half-second "Spawn": idle, its first wait begun.
    Mob* started(const std::string& type, platform::Vec2 d = kAway) {
        Mob* m = mob(type, d);
        step_seconds(0.6);
        return m;
    }
    // The container's children whose names contain `part` and are not leaving.
    std::vector<platform::Node*> all(const std::string& part) {
        std::vector<platform::Node*> out;
        for (const auto& c : things().children())
            if (c->name().find(part) != std::string::npos && !c->is_queued_for_free())
                out.push_back(c.get());
        return out;
    }
    std::size_t count(const std::string& part) { return all(part).size(); }
    // Bones and hearts on the ground.
    std::size_t pickups() { return count("Drop_Bone") + count("Drop_Heart"); }
    // Every creature, pickup and effect leaves (at the end of the next frame), so that the next
    // case of a table starts in the same world as the first.
    void clear() {
        for (const auto& c : things().children())
            for (const char* family : {"Mob_", "King_", "Drop_", "Effect_"})
                if (c->name().rfind(family, 0) == 0) c->queue_free();
        step();
    }
    // The hero's kill count in this visit.
    std::int64_t kills() { return world().cnt_kill; }
    // A hit as an attacker deals it: `hp` off, the bar, then the death or the hurt.
    static void strike(Mob& m, std::int64_t hp) {
        m.params.hp -= hp;
        m._set_hp_bar();
        if (m.params.hp <= 0)
            m._death();
        else
            m._damage();
    }
    static platform::Area* sight(Mob& m) { return m.find_as<platform::Area>("FinderArea"); }
    static platform::Area* reach(Mob& m) { return m.find_as<platform::Area>("AttackArea"); }
    // The missiles `from` has fired that are in the world once this frame ends (this steps one
    // frame), of the kind `kind` ("" for any).
    std::size_t missiles(const platform::Node& from, const std::string& kind = "") {
        step();
        const MissileKind* k = kind.empty() ? nullptr : missile_kind(kind);
        std::size_t n = 0;
        for (const auto& thing : things().children()) {
            auto* m = dynamic_cast<Missile*>(thing.get());
            if (m && m->attacker.get() == &from && (!k || m->name().starts_with(k->type))) ++n;
        }
        return n;
    }
    // Lines of the log that contain `text`.
    std::size_t logged(const std::string& text) { return log().count(text); }
};

}  // namespace bonewild::testing

// Faults of the missile rules that are mended here: the hero's side striking a creature that is
// already dying, missiles taken for kings, and a missile outliving its attacker.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "scenes/devtools/world_script.h"
#include "scenes/kit/collision_layers.h"
#include "scenes/kit/thing_factory.h"
#include "tests/scenes/missiles/missile_world.h"

using bonewild::Missile;
using bonewild::testing::Dummy;
using bonewild::testing::MissileWorld;
using platform::Handle;
using platform::Vec2;

// A creature dying of old age keeps its hit points: a missile of the hero's side passes it by,
// with no experience and no kill (which could summon the king).
TEST(MissileMends, TheHerosSidePassesACreatureDyingWithHitPointsLeft) {
    MissileWorld w;
    Dummy& pig = w.dummy("Mob_Pig", {100, 0});
    pig._death();
    ASSERT_EQ(pig.params.hp, 40);
    for (const char* type : {"Missile_Bullet", "Missile_Web", "Missile_Explosion"}) {
        SCOPED_TRACE(type);
        Handle<Missile> m(&w.put(type, w.hero(), pig));
        w.step(2);
        EXPECT_FALSE(m.empty()) << "not used up";
        EXPECT_EQ(pig.params.hp, 40);
        EXPECT_EQ(pig.damages + pig.bars, 0);
        EXPECT_EQ(pig.deaths, 1);
        if (m) m->queue_free();
        w.step();
    }
    EXPECT_EQ(w.record().xp, 0);
    EXPECT_EQ(w.world().cnt_kill, 0);
}

// Kings' missiles hold "King" in their names. They are on a layer of their own that no area
// sees and nothing stops at, so nothing takes one for a king: no missile hits it, and the
// hero's reach does not hold it.
TEST(MissileMends, AKingsMissileIsNeverTakenForAKing) {
    MissileWorld w;
    for (const auto& [type, bp] : bonewild::thing_factory(*w.ctx)->blueprints().all()) {
        SCOPED_TRACE(type);
        EXPECT_EQ(bp.family == "Missile", bp.layer == bonewild::layers::kMissile);
        EXPECT_EQ(bp.mask & bonewild::layers::kMissile, 0u) << "nothing stops at a missile";
        for (const auto& a : bp.areas)
            EXPECT_EQ(a.mask & bonewild::layers::kMissile, 0u) << a.name << " sees missiles";
    }

    // A star where the hero stands (it has no attacker, so it harms no one), under a bullet of
    // the hero, which passes the hero by and stands still.
    Missile& star =
        w.put("Missile_KingsStar", nullptr, w.hero_at() + Vec2{0, bonewild::kMissileLift});
    star.speed = 0;
    Handle<Missile> bullet(&w.put("Missile_Bullet", w.hero(), w.hero()));
    bullet->speed = 0;
    w.step(2);
    EXPECT_FALSE(w.hero().target_list.contains(&star));
    EXPECT_FALSE(bullet.empty()) << "not used up by the star";
    EXPECT_EQ(w.record().xp, 0);
    const nlohmann::json dump = bonewild::world_dump(*w.screen());
    for (const auto& thing : dump["world"]["things"])
        if (thing["type"] == "Missile_KingsStar") {
            EXPECT_FALSE(thing.contains("hp"));
        }
}

// A missile holds its attacker by a handle: once the attacker is freed in flight it harms no
// one, and still flies and expires.
TEST(MissileMends, AMissileWhoseAttackerIsFreedHarmsNoOne) {
    MissileWorld w;
    Dummy& pig = w.dummy("Mob_Pig", {0, -14});
    // Fired at point-blank range, and the pig leaves at the end of the same frame.
    ASSERT_TRUE(w.ctx->utils().shoot_missile(pig, "bullet", w.hero()));
    ASSERT_TRUE(w.ctx->utils().shoot_missile(pig, "cannon", w.hero()));
    pig.queue_free();
    w.step();
    ASSERT_EQ(w.of_type("Missile_").size(), 2u);
    Handle<Missile> bullet(w.of_type("Missile_Bullet")[0]);
    Handle<Missile> cannon(w.of_type("Missile_Cannon")[0]);
    ASSERT_TRUE(bullet->attacker.empty());
    w.step(2);
    EXPECT_EQ(w.hp(), 100);
    ASSERT_FALSE(bullet.empty()) << "not used up";
    EXPECT_FALSE(cannon.empty()) << "no burst";
    EXPECT_TRUE(w.of_type("Missile_Explosion").empty());
    const Vec2 at = bullet->position();
    w.step();
    EXPECT_NE(bullet->position(), at) << "it flies on";
    w.step_seconds(2);
    EXPECT_TRUE(bullet.empty()) << "and expires";
}

// A dying attacker is still in the world: its missile still hits.
TEST(MissileMends, ADyingAttackersMissileStillHits) {
    MissileWorld w;
    Dummy& pig = w.dummy("Mob_Pig", {100, 0});
    pig.params.attack = 9;
    pig._death();
    w.put("Missile_Bullet", pig, w.hero());
    w.step();
    EXPECT_EQ(w.hp(), 100 - 9);
}

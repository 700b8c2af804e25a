// Four faults the creatures must not have: a creature frozen by a hit during its "Spawn", lists
// that strike dying or freed entries, a king's missile taken for a king, and an entry dropped
// from a list because another entity shares its name.
#include <gtest/gtest.h>

#include <memory>

#include "scenes/kit/collision_layers.h"
#include "scenes/kit/thing_factory.h"
#include "tests/scenes/mobs/mob_world.h"

namespace bonewild::testing {
namespace {

// "Damage" cuts "Spawn", whose end begins the idle and run cycle; a type that stands after a
// hurt would then stand for ever, no wait pending. When "Damage" ends before the cycle began,
// it goes idle, and its cycle runs on.
TEST(MobMends, ACreatureHitDuringItsSpawnGoesIdleWhenTheHurtEnds) {
    MobWorld g;
    for (const char* type : {"Mob_Deer", "Mob_Chick", "Mob_Zombie", "Mob_Friend_Rabbit"}) {
        SCOPED_TRACE(type);
        Mob* m = g.mob(type);
        g.step(6);
        ASSERT_EQ(m->clip(), "Spawn");
        MobWorld::strike(*m, 1);
        EXPECT_EQ(m->clip(), "Damage");
        g.step_seconds(0.35);
        EXPECT_EQ(m->clip(), "Idle");
        EXPECT_FALSE(m->timer("IdleTimer")->is_stopped());
        g.step_seconds(Actor::kIdleMax);
        EXPECT_FALSE(m->timer("RunTimer")->is_stopped()) << "it ran";
        g.clear();
    }
}

// The first friend's blow kills the chick; the second friend's, due in the same frame, finds
// its first entry dying and spends its attack on it: one kill, the chick's experience once.
TEST(MobMends, ADyingEntryIsNeverStruckAgain) {
    MobWorld g;
    Mob* chick = g.mob("Mob_Chick", {0, -200});
    Mob* first = g.mob("Mob_Friend_Devil", {-11, -200});
    Mob* second = g.mob("Mob_Friend_Devil", {11, -200});
    g.step(2);
    ASSERT_TRUE(first->target_list.contains(chick) && second->target_list.contains(chick));
    const std::int64_t xp = g.record().xp;
    first->_on_AttackTimer_timeout();
    ASSERT_TRUE(chick->isDeath);
    second->_on_AttackTimer_timeout();
    EXPECT_EQ(second->clip(), "Attack");  // the attack is spent all the same
    EXPECT_EQ(g.kills(), 1);
    EXPECT_EQ(g.record().xp, xp + chick->params.xp);
    EXPECT_EQ(chick->params.hp, hit_points_of("Mob_Chick").value_or(0) - first->params.attack);
    // A hostile creature does not strike a dying friend either.
    Mob* pig = g.mob("Mob_Pig", {100, -200});
    Mob* rabbit = g.mob("Mob_Friend_Rabbit", {111, -200});
    g.step(2);
    rabbit->_death();
    const std::int64_t hp = rabbit->params.hp;
    pig->_on_AttackTimer_timeout();
    EXPECT_EQ(pig->clip(), "Attack");
    EXPECT_EQ(rabbit->params.hp, hp);
}

// An entry whose entity was freed reads empty and is passed over: the next one is struck.
TEST(MobMends, AFreedEntryIsPassedOver) {
    MobWorld g;
    Mob* devil = g.mob("Mob_Friend_Devil", {0, -200});
    Mob* pig = g.mob("Mob_Pig", {11, -200});
    g.step(2);
    auto gone = std::make_unique<platform::Node>("Mob_Pig_1_1");
    devil->target_list.clear();
    devil->target_list.append(gone.get());
    devil->target_list.append(pig);
    gone.reset();
    devil->_on_AttackTimer_timeout();
    EXPECT_EQ(pig->params.hp, pig->max_hp - devil->params.attack);
    EXPECT_EQ(devil->target_list.size(), 1u);
}

// Sight and reach see fighters only: no fighter's area masks the missile layer or its own
// side's, and a creature's and a friend's are their side's.
TEST(MobMends, NoFightersAreaSeesMissilesOrItsOwnSide) {
    MobWorld g;
    for (const auto& [type, bp] : thing_factory(*g.ctx)->blueprints().all()) {
        if (bp.family != "Mob" && bp.family != "King" && bp.family != "Player") continue;
        SCOPED_TRACE(type);
        const bool friendly = type.find("Mob_Friend") != std::string::npos;
        for (const AreaPrint& a : bp.areas) {
            SCOPED_TRACE(a.name);
            EXPECT_EQ(a.mask & layers::kMissile, 0u);
            EXPECT_EQ(a.mask & bp.layer, 0u);
            if (bp.family != "Mob") continue;
            const bool sight = a.name == "FinderArea";
            if (friendly)
                EXPECT_EQ(a.mask, sight ? layers::kFriendSight : layers::kFriendReach);
            else
                EXPECT_EQ(a.mask, sight ? layers::kHostileSight : layers::kHostileReach);
        }
    }
}

// A king's missile holds "King" in its name. Even on a layer the areas see, it never joins a
// list (it has no combat record): the friend strikes the pig behind it. On the missiles'
// layer, the areas do not even report it.
TEST(MobMends, AKingsMissileIsNeverTakenForAKing) {
    MobWorld g;
    Mob* devil = g.mob("Mob_Friend_Devil", {0, -200});
    const platform::Vec2 at = devil->position();
    auto add_carrot = [&](platform::LayerMask layer, platform::Vec2 d) {
        auto carrot = std::make_unique<platform::MovingBody>("Missile_KingsCarrot_1_1",
                                                             platform::Shape::circle(4));
        carrot->set_layer(layer);
        carrot->set_position(at + d);
        return g.things().add_child(std::move(carrot));
    };
    platform::Node* seen = add_carrot(layers::kKing, {0, 8});
    platform::Node* missile = add_carrot(layers::kMissile, {0, -8});
    g.step(2);
    EXPECT_TRUE(MobWorld::reach(*devil)->overlaps(seen));
    EXPECT_FALSE(MobWorld::reach(*devil)->overlaps(missile));
    EXPECT_FALSE(MobWorld::sight(*devil)->overlaps(missile));
    Mob* pig = g.mob("Mob_Pig", {11, -200});
    g.step(2);
    EXPECT_EQ(devil->target_list.first(), pig);
    EXPECT_FALSE(devil->target_list.contains(seen));
    EXPECT_FALSE(devil->prey_list.contains(seen));
    devil->_on_AttackTimer_timeout();
    EXPECT_EQ(pig->params.hp, pig->max_hp - devil->params.attack);
}

// Two pigs share a name (same type, same second, same draw). The one that walks out of reach
// leaves the lists; the other stays and is the one struck, by the friend and by the hero.
TEST(MobMends, ListsDropTheEntityThatLeftNotAnotherOfItsName) {
    MobWorld g;
    Mob* devil = g.mob("Mob_Friend_Devil", {0, -200});
    Mob* stays = g.mob("Mob_Pig", {11, -200});
    Mob* leaves = g.mob("Mob_Pig", {-11, -200});
    leaves->set_name(stays->name());
    g.step(2);
    ASSERT_EQ(devil->target_list.size(), 2u);
    leaves->set_position(leaves->position() + platform::Vec2{0, -100});
    g.step(2);
    EXPECT_EQ(devil->target_list.first(), stays);
    EXPECT_FALSE(devil->target_list.contains(leaves));
    devil->_on_AttackTimer_timeout();
    EXPECT_EQ(stays->params.hp, stays->max_hp - devil->params.attack);
    EXPECT_EQ(leaves->params.hp, leaves->max_hp);
    // The hero's reach list, the same way.
    g.clear();
    Mob* near = g.mob("Mob_Pig", {6, 0});
    Mob* away = g.mob("Mob_Pig", {-6, 0});
    away->set_name(near->name());
    g.step(2);
    ASSERT_EQ(g.hero().target_list.size(), 2u);
    away->set_position(away->position() + platform::Vec2{-100, 0});
    g.step(2);
    EXPECT_EQ(g.hero().target_list.first(), near);
}

}  // namespace
}  // namespace bonewild::testing

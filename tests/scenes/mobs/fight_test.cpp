// How creatures and friends fight: who strikes whom, what a blow gives the hero, the hero's own
// hurt and death, missile attacks and the line of sight.
#include <gtest/gtest.h>

#include "platform/core/timer.h"

#include "platform/ui/label.h"
#include "tests/scenes/mobs/mob_world.h"

namespace bonewild::testing {
namespace {

// A friend's killing blow, on its own attack timer: the victim dies, the hero gets its
// experience, the world counts the kill and shows it.
TEST(MobFight, AFriendsKillCountsForTheWorldAndGivesTheVictimsExperience) {
    MobWorld g;
    Mob* chick = g.mob("Mob_Chick", {0, -200});
    Mob* devil = g.mob("Mob_Friend_Devil", {11, -200});
    const std::int64_t xp = g.record().xp;
    g.step_seconds(devil->params.attack_speed + 0.05);
    EXPECT_TRUE(chick->isDeath);
    EXPECT_EQ(g.kills(), 1);
    EXPECT_EQ(g.record().xp, xp + chick->params.xp);
    EXPECT_EQ(g.el<platform::Label>("HUD/KillCounter/Cnt")->text(), "1 / 8");
    EXPECT_FALSE(devil->target_list.contains(chick));
    g.step_seconds(Actor::kDeathDelay + 0.1);
    EXPECT_EQ(g.count("Mob_Chick"), 0u);
    EXPECT_EQ(g.kills(), 1);
}

// A friend's blow that does not kill gives 2 experience and no kill; the victim is hurt.
TEST(MobFight, AFriendsBlowThatDoesNotKillGivesTwoExperience) {
    MobWorld g;
    Mob* pig = g.started("Mob_Pig");
    Mob* rabbit = g.mob("Mob_Friend_Rabbit", kAway + platform::Vec2{11, 0});
    g.step(2);
    const std::int64_t xp = g.record().xp;
    rabbit->_on_AttackTimer_timeout();
    EXPECT_EQ(pig->params.hp, pig->max_hp - rabbit->params.attack);
    EXPECT_EQ(pig->hp_bar()->value(), pig->params.hp);
    EXPECT_EQ(pig->clip(), "Damage");
    EXPECT_EQ(g.record().xp, xp + Mob::kFriendHitXp);
    EXPECT_EQ(g.kills(), 0);
}

// A hostile creature's blows on a friend hurt and kill it, and give nobody anything.
TEST(MobFight, AHostileCreaturesBlowsOnAFriendGiveNothing) {
    MobWorld g;
    Mob* croc = g.mob("Mob_Crocodile", {0, -200});
    Mob* skeleton = g.started("Mob_Friend_Skeleton", {14, -200});
    g.step(2);
    ASSERT_EQ(croc->target_list.first(), skeleton);
    const std::int64_t xp = g.record().xp;
    croc->_on_AttackTimer_timeout();
    EXPECT_EQ(skeleton->params.hp, skeleton->max_hp - croc->params.attack);
    EXPECT_EQ(skeleton->clip(), "Damage");  // friends play it
    skeleton->params.hp = 1;
    croc->_on_AttackTimer_timeout();
    EXPECT_TRUE(skeleton->isDeath);
    EXPECT_FALSE(croc->target_list.contains(skeleton));
    EXPECT_EQ(g.record().xp, xp);
    EXPECT_EQ(g.kills(), 0);
}

// A hostile creature strikes the hero's hit points (the record's): the hero is hurt; the blow
// that takes them to 0 kills it once and takes it off the striker's lists. Another creature
// keeps the hero on its lists but strikes it no more.
TEST(MobFight, AHostileCreatureHurtsTheHeroAndItsKillingBlowKillsItOnce) {
    MobWorld g;
    Mob* monkey = g.mob("Mob_Monkey", {6, 0});
    Mob* other = g.mob("Mob_Monkey", {-6, 0});
    g.step(2);
    ASSERT_EQ(monkey->target_list.first(), &g.hero());
    ASSERT_TRUE(monkey->prey_list.contains(&g.hero()));
    const std::int64_t hp = g.record().hp, xp = g.record().xp;
    monkey->_on_AttackTimer_timeout();
    EXPECT_EQ(g.record().hp, hp - monkey->params.attack);
    EXPECT_EQ(g.hero().clip(), "Damage");
    EXPECT_EQ(g.record().xp, xp);
    g.record().hp = monkey->params.attack;
    monkey->_on_AttackTimer_timeout();
    EXPECT_EQ(g.record().hp, 0);
    EXPECT_TRUE(g.hero().isDeath);
    EXPECT_FALSE(monkey->target_list.contains(&g.hero()));
    EXPECT_FALSE(monkey->prey_list.contains(&g.hero()));
    EXPECT_TRUE(other->target_list.contains(&g.hero()));
    other->_on_AttackTimer_timeout();
    EXPECT_EQ(other->clip(), "Attack");
    EXPECT_EQ(g.record().hp, 0);
}

// The entry that came into reach first is the one struck, even when another stands nearer,
// until it leaves; a strike ends the striker's walk.
TEST(MobFight, TheFirstToComeIntoReachIsTheOneStruck) {
    MobWorld g;
    Mob* devil = g.started("Mob_Friend_Devil");
    Mob* first = g.mob("Mob_Pig", kAway + platform::Vec2{14, 0});
    g.step(2);
    Mob* nearer = g.mob("Mob_Pig", kAway + platform::Vec2{-3, 0});
    g.step(2);
    devil->target_pos = devil->position() + platform::Vec2{50, 0};
    devil->_on_AttackTimer_timeout();
    EXPECT_EQ(first->params.hp, first->max_hp - devil->params.attack);
    EXPECT_EQ(nearer->params.hp, nearer->max_hp);
    EXPECT_EQ(devil->target_pos, devil->position());
    first->set_position(first->position() + platform::Vec2{0, -100});
    g.step(2);
    devil->_on_AttackTimer_timeout();
    EXPECT_EQ(nearer->params.hp, nearer->max_hp - devil->params.attack);
}

// A missile attacker fires its kind through the launcher (nothing flies yet: the log says so
// once for each type), at a dying target too.
TEST(MobFight, MissileAttackersShootTheirKind) {
    MobWorld g;
    Mob* tiger = g.mob("Mob_Tiger", kAway);
    Mob* rabbit = g.mob("Mob_Friend_Rabbit", kAway + platform::Vec2{10, 0});
    g.step(2);
    g.hero().find_as<platform::Timer>("AttackTimer")->stop();
    for (int i = 0; i < 3; ++i) tiger->_on_AttackTimer_timeout();
    EXPECT_EQ(g.missiles(*tiger, "slash"), 3u);
    EXPECT_EQ(g.logged("no missile was made"), 0u);
    EXPECT_EQ(rabbit->params.hp, rabbit->max_hp) << "the missile's to deal, not the shooter's";
    rabbit->_death();
    tiger->_on_AttackTimer_timeout();  // ranged attackers shoot at the dying too
    EXPECT_EQ(g.missiles(*tiger, "slash"), 4u);
    EXPECT_EQ(tiger->clip(), "Attack");
    // A friend fires at hostile creatures.
    Mob* skeleton = g.mob("Mob_Friend_Skeleton", kAway + platform::Vec2{-10, 0});
    g.step(2);
    skeleton->_on_AttackTimer_timeout();
    EXPECT_EQ(g.missiles(*skeleton, "beam"), 1u);
}

// A building, an object or a fence first on the line to the target: a missile attacker skips
// its period (no clip, no shot), a melee attacker strikes all the same. A tree does not block.
TEST(MobFight, OnlyBlockingSceneryStopsAMissileAttack) {
    MobWorld g;
    g.place("Object_Rock", "Object_Rock_9", {7, 2});
    g.place("Nature_Tree", "Nature_Tree_99", {-7, 2});
    g.step();
    struct Case {
        const char* type;
        platform::Vec2 d;
        bool attacks;
    };
    for (const Case& c : {Case{"Mob_Tiger", {14, 0}, false}, Case{"Mob_Bear", {14, 0}, true},
                          Case{"Mob_Tiger", {-14, 0}, true}}) {
        SCOPED_TRACE(std::string(c.type) + (c.d.x > 0 ? " behind the rock" : " behind a tree"));
        Mob* m = g.started(c.type, c.d);
        ASSERT_EQ(m->target_list.first(), &g.hero());
        const std::int64_t hp = g.record().hp;
        const std::size_t shots = g.missiles(*m);
        m->_on_AttackTimer_timeout();
        EXPECT_EQ(m->clip() == "Attack", c.attacks);
        const bool melee = m->rules().missile.empty();
        EXPECT_EQ(g.missiles(*m) - shots, c.attacks && !melee ? 1u : 0u);
        EXPECT_EQ(g.record().hp, c.attacks && melee ? hp - m->params.attack : hp);
        g.clear();
    }
}

}  // namespace
}  // namespace bonewild::testing

// What a missile's hit does: the damage of each type on each side, experience and the kill for
// the hero's side, the types used up, bursts into explosions, the heart's heal, the smile's
// conversion, and the bodies each side passes through.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "tests/scenes/missiles/missile_world.h"

using bonewild::Missile;
using bonewild::testing::Dummy;
using bonewild::testing::MissileWorld;
using platform::Handle;
using platform::Vec2;

namespace {

constexpr std::int64_t kHeroAttack = 7;  // set on the hero by the tests
constexpr std::int64_t kPigAttack = 9;   // set on the shooting pig
constexpr std::int64_t kLots = 10000;    // hit points nothing here takes in one hit
constexpr double kAfterClip = 0.5;       // s: past the end of the thunder's and the gold's clip

}  // namespace

// On the hero's side a type deals its own damage, or the attacker's attack of the moment; a hit
// that does not kill gives 5 experience. The thunder and the gold hit only when their clip ends.
TEST(MissileHits, TheHerosSideDealsEachTypesDamage) {
    struct Case {
        const char* type;
        std::int64_t damage;
        bool used_up;
        bool at_clip_end;
    };
    const Case cases[] = {
        {"Missile_Arrow", kHeroAttack, true, false},
        {"Missile_Bullet", kHeroAttack, true, false},
        {"Missile_Cannon", 0, true, false},
        {"Missile_Slash", kHeroAttack, false, false},
        {"Missile_KatanaSlash", kHeroAttack, false, false},
        {"Missile_Thunder", kHeroAttack, false, true},
        {"Missile_Beam", kHeroAttack, false, false},
        {"Missile_Cosmos", kHeroAttack, false, false},
        {"Missile_Wave", 24, false, false},
        {"Missile_Koban", 30, false, false},
        {"Missile_WolfSlash", 71, false, false},
        {"Missile_Heart", 68, false, false},
        {"Missile_Web", 110, false, false},
        {"Missile_Flame", 156, false, false},
        {"Missile_MetalBall", 182, false, false},
        {"Missile_Collapse", 500, false, false},
        {"Missile_Sun", 200, false, false},
        {"Missile_Gold", 180, false, true},
        {"Missile_Explosion", kHeroAttack, false, false},
    };
    MissileWorld w;
    w.hero().params.attack = kHeroAttack;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        w.record().xp = 0;
        Dummy& pig = w.dummy("Mob_Pig", {100, 0});
        pig.params.hp = kLots;
        Handle<Missile> m(&w.put(c.type, w.hero(), pig));
        w.step();
        if (c.at_clip_end) {
            EXPECT_EQ(pig.params.hp, kLots) << "nothing is hit while the clip plays";
            EXPECT_FALSE(m->spent());
            w.step_seconds(kAfterClip);
        }
        EXPECT_EQ(pig.params.hp, kLots - c.damage);
        EXPECT_EQ(pig.bars, 1);
        EXPECT_EQ(pig.damages, 1);
        EXPECT_EQ(pig.deaths, 0);
        EXPECT_EQ(w.record().xp, Missile::kHitXp);
        EXPECT_EQ(m.empty(), c.used_up);
        EXPECT_EQ(w.world().cnt_kill, 0);
        w.clear(pig);
    }
}

// On the creature's side every type deals the attacker's attack to the hero; the present deals
// none itself and its explosion the attack. The heart heals the hero first.
TEST(MissileHits, TheCreaturesSideDealsItsAttackerssAttackToTheHero) {
    struct Case {
        const char* type;
        bool used_up;
        bool at_clip_end;
    };
    const Case cases[] = {
        {"Missile_Arrow", true, false},        {"Missile_Bullet", true, false},
        {"Missile_Cannon", true, false},       {"Missile_Slash", false, false},
        {"Missile_KatanaSlash", false, false}, {"Missile_Thunder", false, true},
        {"Missile_Beam", false, false},        {"Missile_Cosmos", false, false},
        {"Missile_Wave", false, false},        {"Missile_Koban", false, false},
        {"Missile_WolfSlash", false, false},   {"Missile_Heart", false, false},
        {"Missile_Web", false, false},         {"Missile_Flame", false, false},
        {"Missile_MetalBall", false, false},   {"Missile_Collapse", false, false},
        {"Missile_Sun", false, false},         {"Missile_Gold", false, true},
        {"Missile_KingsCarrot", true, false},  {"Missile_KingsStar", true, false},
        {"Missile_Explosion", false, false},
    };
    MissileWorld w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        w.record().hp = 100;
        Dummy& pig = w.dummy("Mob_Pig", {100, 0});
        pig.params.attack = kPigAttack;
        Handle<Missile> m(&w.put(c.type, pig, w.hero()));
        if (c.at_clip_end) {
            w.step();
            EXPECT_EQ(w.hp(), 100);
            w.step_seconds(kAfterClip);
        } else {
            w.step();
        }
        EXPECT_EQ(w.hp(), 100 - kPigAttack);
        EXPECT_EQ(w.hero().clip(), "Damage");
        EXPECT_EQ(w.record().xp, 0) << "no experience on this side";
        EXPECT_EQ(m.empty(), c.used_up);
        w.clear(pig);
    }
}

// A present touching the hero does no damage; the explosion it leaves takes King_Santa's attack.
TEST(MissileHits, APresentBurstsAndItsExplosionTakesTheKingsAttack) {
    MissileWorld w;
    Dummy& santa = w.dummy("King_Santa", {0, -14});
    ASSERT_EQ(santa.params.attack, 18);
    Handle<Missile> present(w.fire(santa, "kings_present", w.hero()));
    ASSERT_TRUE(present);
    w.step();
    EXPECT_TRUE(present.empty());
    EXPECT_EQ(w.hp(), 100) << "the present itself";
    EXPECT_EQ(w.audio().count("Sound_Attack_Explosion"), 1u);
    auto explosions = w.of_type("Missile_Explosion");
    ASSERT_EQ(explosions.size(), 1u);
    Handle<Missile> explosion(explosions[0]);
    EXPECT_EQ(explosion->attacker.get(), &santa);
    EXPECT_EQ(explosion->target_pos, explosion->position());
    w.step();
    EXPECT_EQ(w.hp(), 100 - 18);
    w.step_seconds(1);
    EXPECT_TRUE(explosion.empty()) << "an explosion lasts 1 s";
    EXPECT_EQ(w.hp(), 100 - 18) << "once per entry";
}

// A cannon touching a tree bursts there: its explosion hurts every foe in its area by the hero's
// attack, with experience and the kill for the hero.
TEST(MissileHits, ACannonBurstsOnATreeAndItsExplosionCountsForTheHero) {
    MissileWorld w;
    w.hero().params.attack = kHeroAttack;
    platform::Node& tree = w.scenery("Nature_Tree", {120, 0});
    Dummy& weak = w.dummy("Mob_Pig", {135, 0});
    Dummy& strong = w.dummy("Mob_Pig", {105, 5});
    weak.params.hp = kHeroAttack;
    Handle<Missile> cannon(&w.put("Missile_Cannon", w.hero(), tree));
    w.step();
    EXPECT_TRUE(cannon.empty());
    EXPECT_EQ(weak.damages + strong.damages, 0) << "the cannon touched only the tree";
    w.step();
    EXPECT_EQ(weak.deaths, 1);
    EXPECT_EQ(strong.params.hp, 40 - kHeroAttack);
    EXPECT_EQ(strong.damages, 1);
    EXPECT_EQ(w.record().xp, weak.params.xp + Missile::kHitXp);
    EXPECT_EQ(w.world().cnt_kill, 1);
}

// The pistol's bullets: a pig 40 -> 19 -> dead; 5 experience for the hit, the pig's 6 for the
// kill, which leaves the hero's reach list and counts for the world.
TEST(MissileHits, APistolsBulletsKillAPigForTheHero) {
    MissileWorld w(R"({"equip_item": "Item_Pistol_1_1",
                       "items": [{"name": "Item_Pistol_1_1", "hp": 50, "max_hp": 300}]})");
    Dummy& pig = w.dummy("Mob_Pig", {0, 14});
    w.step(2);
    ASSERT_TRUE(w.hero().target_list.contains(&pig));
    w.hero()._on_AttackTimer_timeout();
    w.step(2);
    EXPECT_EQ(pig.params.hp, 19);
    EXPECT_EQ(w.record().xp, 5);
    w.hero()._on_AttackTimer_timeout();
    w.step(2);
    EXPECT_EQ(pig.deaths, 1);
    EXPECT_EQ(w.record().xp, 5 + 6);
    EXPECT_EQ(w.world().cnt_kill, 1);
    EXPECT_FALSE(w.hero().target_list.contains(&pig));
    EXPECT_EQ(w.el<platform::Label>("HUD/KillCounter/Cnt")->text(), "1 / 8");
}

// The hero's side passes through the hero, friends and foes already dead or dying; none of
// them uses it up.
TEST(MissileHits, TheHerosSidePassesItsOwnSideAndTheDying) {
    MissileWorld w;
    Dummy& rabbit = w.dummy("Mob_Friend_Rabbit", {100, 0});
    Dummy& spent = w.dummy("Mob_Pig", {-100, 0});
    spent.params.hp = 0;
    // Dying of old age: its hit points are left.
    Dummy& old = w.dummy("Mob_Pig", {0, 100});
    old.isDeath = true;
    Dummy& gorilla = w.dummy("King_Gorilla", {0, -100});
    gorilla.isDeath = true;
    for (Dummy* d : {&rabbit, &spent, &old, &gorilla}) {
        SCOPED_TRACE(d->name());
        const std::int64_t hp = d->params.hp;
        Handle<Missile> arrow(&w.put("Missile_Arrow", w.hero(), *d));
        w.step();
        EXPECT_FALSE(arrow.empty()) << "passed through";
        EXPECT_EQ(d->params.hp, hp);
        EXPECT_EQ(d->bars + d->damages + d->deaths, 0);
        if (arrow) arrow->queue_free();
        w.step();
    }
    EXPECT_EQ(w.record().xp, 0);
    EXPECT_EQ(w.world().cnt_kill, 0);
    Handle<Missile> arrow(&w.put("Missile_Arrow", w.hero(), w.hero()));
    w.step();
    EXPECT_FALSE(arrow.empty()) << "its own attacker";
}

// A friend's missile hits every hostile creature on its way (friends' names hold "Mob", so the
// creatures' rule passes them by), gives the hero the experience and the kill, and is used up
// by scenery.
TEST(MissileHits, AFriendsArrowPiercesFoesAndCountsForTheHero) {
    MissileWorld w;
    Dummy& rabbit = w.dummy("Mob_Friend_Rabbit", {-100, 0});
    Dummy& pig = w.dummy("Mob_Pig", {100, 0});
    Dummy& chick = w.dummy("Mob_Chick", {0, 100});
    chick.params.hp = 1;
    Handle<Missile> arrow(&w.put("Missile_Arrow", rabbit, pig));
    w.step();
    EXPECT_EQ(pig.params.hp, 40 - rabbit.params.attack);
    ASSERT_FALSE(arrow.empty());
    arrow->set_position(chick.position() - Vec2{0, bonewild::kMissileLift});
    w.step();
    EXPECT_EQ(chick.deaths, 1);
    ASSERT_EQ(rabbit.removed.size(), 1u);
    EXPECT_EQ(rabbit.removed[0], chick.name());
    EXPECT_EQ(w.record().xp, Missile::kHitXp + chick.params.xp);
    EXPECT_EQ(w.world().cnt_kill, 1);
    ASSERT_FALSE(arrow.empty());
    arrow->set_position(w.hero_at() - Vec2{0, bonewild::kMissileLift});
    w.step();
    EXPECT_EQ(w.hp(), 100);
    ASSERT_FALSE(arrow.empty());
    platform::Node& rock = w.scenery("Object_Rock", {0, -100});
    arrow->set_position(rock.position() - Vec2{0, bonewild::kMissileLift});
    w.step();
    EXPECT_TRUE(arrow.empty());
}

// A hostile creature's arrow passes through creatures and kings and a dying friend, and is used
// up by a living friend (a kill leaves the shooter's list) or the living hero; a dead hero is
// passed by.
TEST(MissileHits, AHostileArrowPassesItsSideAndHitsFriendsAndTheHero) {
    MissileWorld w;
    Dummy& pig = w.dummy("Mob_Pig", {-100, 0});
    pig.params.attack = kPigAttack;
    Dummy& other = w.dummy("Mob_Chick", {100, 0});
    Dummy& king = w.dummy("King_Gorilla", {0, 100});
    Dummy& dying = w.dummy("Mob_Friend_Devil", {0, -100});
    dying.isDeath = true;
    for (Dummy* d : {&other, &king, &dying}) {
        SCOPED_TRACE(d->name());
        const std::int64_t hp = d->params.hp;
        Handle<Missile> arrow(&w.put("Missile_Arrow", pig, *d));
        w.step();
        EXPECT_FALSE(arrow.empty());
        EXPECT_EQ(d->params.hp, hp);
        if (arrow) arrow->queue_free();
        w.step();
    }
    Dummy& rabbit = w.dummy("Mob_Friend_Rabbit", {100, 100});
    rabbit.params.hp = kPigAttack + 1;
    Handle<Missile> first(&w.put("Missile_Arrow", pig, rabbit));
    w.step();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(rabbit.params.hp, 1);
    EXPECT_EQ(rabbit.damages, 1);
    w.put("Missile_Arrow", pig, rabbit);
    w.step();
    EXPECT_EQ(rabbit.deaths, 1);
    ASSERT_EQ(pig.removed.size(), 1u);
    EXPECT_EQ(pig.removed[0], rabbit.name());

    w.record().hp = kPigAttack;
    Handle<Missile> fatal(&w.put("Missile_Arrow", pig, w.hero()));
    w.step();
    EXPECT_TRUE(fatal.empty());
    EXPECT_EQ(w.hp(), 0);
    EXPECT_TRUE(w.hero().isDeath);
    Handle<Missile> late(&w.put("Missile_Arrow", pig, w.hero()));
    w.step();
    EXPECT_FALSE(late.empty()) << "a dead hero is passed by";
    EXPECT_EQ(w.hp(), 0);
}

// A body is hit once each time it enters.
TEST(MissileHits, ABodyIsHitOnceAnEntryAndAgainWhenItComesBack) {
    MissileWorld w;
    w.hero().params.attack = kHeroAttack;
    Dummy& pig = w.dummy("Mob_Pig", {100, 0});
    pig.params.hp = kLots;
    Missile& web = w.put("Missile_Web", w.hero(), pig);
    w.step_seconds(1);
    EXPECT_EQ(pig.damages, 1);
    const Vec2 at = pig.position();
    pig.set_position(at + Vec2{0, 80});
    w.step(2);
    pig.set_position(at);
    w.step(2);
    EXPECT_EQ(pig.damages, 2);
    EXPECT_EQ(pig.params.hp, kLots - 2 * 110);
    EXPECT_FALSE(web.spent());
}

// The heart heals the hero by 70 up to the maximum, also when it is placed over the hero, hurts
// foes by 68 and leaves friends alone.
TEST(MissileHits, AHeartHealsTheHeroUpToItsMaximum) {
    MissileWorld w;
    struct Case {
        std::int64_t hp, max_hp, healed;
    };
    for (const Case c :
         {Case{20, 100, 90}, Case{50, 100, 100}, Case{95, 100, 100}, Case{140, 100, 140}}) {
        SCOPED_TRACE(c.hp);
        w.record().hp = c.hp;
        w.record().max_hp = c.max_hp;
        Missile& heart = w.put("Missile_Heart", w.hero(), w.hero());
        w.step();
        EXPECT_EQ(w.hp(), c.healed);
        heart.queue_free();
        w.step();
    }
    w.record().hp = 10;
    Dummy& pig = w.dummy("Mob_Pig", {100, 0});
    pig.params.hp = 100;
    Dummy& rabbit = w.dummy("Mob_Friend_Rabbit", {106, 4});
    const std::int64_t rabbit_hp = rabbit.params.hp;
    w.put("Missile_Heart", w.hero(), pig);
    w.step();
    EXPECT_EQ(pig.params.hp, 100 - 68);
    EXPECT_EQ(rabbit.params.hp, rabbit_hp);
    EXPECT_EQ(w.hp(), 10) << "only the hero's body heals it";
}

// The smile turns every hostile creature entering it into the friend of its form (dying ones
// too), hurts no one, leaves kings and friends as they are and is never used up.
TEST(MissileHits, ASmileTurnsHostileCreaturesIntoFriends) {
    MissileWorld w;
    Dummy& pig = w.dummy("Mob_Pig", {100, 0});
    Dummy& tri = w.dummy("Mob_Triceratops", {110, 6});
    Dummy& dying = w.dummy("Mob_Human_Armor_BowAndArrow", {90, 6});
    dying.isDeath = true;
    Dummy& king = w.dummy("King_Cat", {100, 12});
    Dummy& rabbit = w.dummy("Mob_Friend_Rabbit", {94, -6});
    const std::string king_name = king.name(), rabbit_name = rabbit.name();
    Handle<Missile> smile(&w.put("Missile_Smile", w.hero(), pig));
    w.step();
    const std::regex plain("Mob_Friend_[0-9]+_[0-9]+");
    ASSERT_EQ(pig.friend_names.size(), 1u);
    EXPECT_TRUE(std::regex_match(pig.friend_names[0], plain)) << pig.friend_names[0];
    ASSERT_EQ(tri.friend_names.size(), 1u);
    EXPECT_EQ(tri.friend_names[0].rfind("Mob_Friend_Triceratops_", 0), 0u);
    ASSERT_EQ(dying.friend_names.size(), 1u);
    EXPECT_EQ(dying.friend_names[0].rfind("Mob_Friend_Human_Armor_BowAndArrow_", 0), 0u);
    EXPECT_TRUE(king.friend_names.empty());
    EXPECT_EQ(king.name(), king_name);
    EXPECT_TRUE(rabbit.friend_names.empty());
    EXPECT_EQ(rabbit.name(), rabbit_name);
    for (Dummy* d : {&pig, &tri, &dying, &king, &rabbit}) EXPECT_EQ(d->bars + d->damages, 0);
    EXPECT_EQ(w.record().xp, 0);
    EXPECT_FALSE(smile.empty());
    Dummy& late = w.dummy("Mob_Lion", {100, -4});
    w.step(2);
    ASSERT_EQ(late.friend_names.size(), 1u);
    EXPECT_EQ(late.friend_names[0].rfind("Mob_Friend_Lion_", 0), 0u);
}

// Friends: the skull powers' friends made through the container, and the smile's conversion of
// a hostile creature (Mob::_become_friend), which the missiles call.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "scenes/kit/collision_layers.h"
#include "tests/scenes/mobs/mob_world.h"

namespace bonewild::testing {
namespace {

bool has_form(const std::string& name, const std::string& form) {
    // The form, "_", then the digits of create_unique_name.
    return name.rfind(form + "_", 0) == 0 &&
           std::isdigit(static_cast<unsigned char>(name[form.size() + 1]));
}

// A skull power's friend comes through the container like any creature: on the hero's side,
// its mark shown and its bar green. The skeleton copies the hero's attack and speed as they
// are when it comes, bonuses included, and keeps them.
TEST(MobFriends, TheSkullPowersFriendsComeThroughTheContainer) {
    MobWorld g(R"({"skulls": ["Skull_Metal"], "equip_skull": "Skull_Metal"})");
    const CombatParams hero = g.hero().params;
    ASSERT_EQ(hero.attack, 3 + 6);
    Mob* skeleton = g.mob("Mob_Friend_Skeleton");
    EXPECT_TRUE(skeleton->is_friend());
    EXPECT_EQ(skeleton->layer(), layers::kFriend);
    EXPECT_TRUE(skeleton->friend_mark()->visible());
    EXPECT_TRUE(skeleton->hp_bar()->is_friend());
    EXPECT_EQ(skeleton->params.attack, hero.attack);
    EXPECT_EQ(skeleton->params.speed, hero.speed);
    EXPECT_EQ(skeleton->params.attack_speed, 1.0);
    EXPECT_EQ(skeleton->max_hp, 120);
    g.hero()._unequip_skull();
    EXPECT_EQ(skeleton->params.attack, hero.attack);
    // Friends hunt hostile creatures, never the hero.
    Mob* pig = g.mob("Mob_Pig", kAway + platform::Vec2{60, 0});
    g.step(2);
    EXPECT_TRUE(skeleton->prey_list.contains(pig));
    Mob* devil = g.mob("Mob_Friend_Devil", {60, 0});
    g.step(2);
    EXPECT_TRUE(devil->prey_list.empty());
}

// A smile makes a hostile creature a friend that keeps its record, age, hit points, clip and
// waits; its mark shows, its lists empty, the hero's reach lets it go and the other side's
// sees it; from now on it strikes hostile creatures for the hero.
TEST(MobFriends, ASmileMakesAHostileCreatureAFriendThatKeepsWhatItHas) {
    MobWorld g;
    Mob* pig = g.started("Mob_Pig", {6, 0});
    Mob* boar = g.started("Mob_Boar", {-60, 0});
    g.step(2);
    ASSERT_TRUE(g.hero().target_list.contains(pig));
    ASSERT_TRUE(pig->target_list.contains(&g.hero()));
    pig->params.age = 40;
    pig->params.hp = 30;
    pig->_run();
    g.step();
    const CombatParams before = pig->params;
    const double run_left = pig->timer("RunTimer")->time_left();
    EXPECT_TRUE(pig->_become_friend());
    EXPECT_TRUE(has_form(pig->name(), "Mob_Friend")) << pig->name();
    EXPECT_EQ(pig->params, before);
    EXPECT_EQ(pig->max_hp, hit_points_of("Mob_Pig"));
    EXPECT_EQ(pig->clip(), "Run");
    EXPECT_EQ(pig->timer("RunTimer")->time_left(), run_left);
    EXPECT_TRUE(pig->friend_mark()->visible());
    EXPECT_TRUE(pig->hp_bar()->is_friend());
    EXPECT_TRUE(pig->target_list.empty() && pig->prey_list.empty());
    EXPECT_EQ(pig->layer(), layers::kFriend);
    EXPECT_EQ(pig->type(), "Mob_Pig");
    g.step(2);
    EXPECT_FALSE(g.hero().target_list.contains(pig));
    EXPECT_TRUE(boar->prey_list.contains(&g.hero()));
    EXPECT_TRUE(pig->prey_list.contains(boar));  // it hunts now, as friends do
    // It strikes hostile creatures, with its own attack, for the hero's experience.
    Mob* chick = g.mob("Mob_Chick", pig->position() - g.hero_at() + platform::Vec2{0, 8});
    g.step(2);
    const std::int64_t xp = g.record().xp;
    pig->_on_AttackTimer_timeout();
    EXPECT_EQ(chick->params.hp, chick->max_hp - before.attack);
    EXPECT_EQ(g.record().xp, xp + Mob::kFriendHitXp);
    // A friend stays a friend.
    const std::string name = pig->name();
    EXPECT_FALSE(pig->_become_friend());
    EXPECT_EQ(pig->name(), name);
}

// Each type takes its friend form, and fights as that form says: a triceratops fires waves,
// a pig or a hit girl strikes in melee.
TEST(MobFriends, EachTypeTakesItsFriendForm) {
    struct Case {
        const char* type;
        const char* form;
        const char* missile;  // "" for melee
    };
    const Case cases[] = {
        {"Mob_Tiger", "Mob_Friend_Tiger", "slash"},
        {"Mob_Lion", "Mob_Friend_Lion", "wolf_slash"},
        {"Mob_Human_Gang", "Mob_Friend_Human_Gang", "bullet"},
        {"Mob_Human_Armor_Sword", "Mob_Friend_Human_Armor_Sword", "slash"},
        {"Mob_Human_Armor_BowAndArrow", "Mob_Friend_Human_Armor_BowAndArrow", "arrow"},
        {"Mob_Skeleton", "Mob_Friend_Skeleton", "beam"},
        {"Mob_Velocirapter", "Mob_Friend_Velocirapter", "slash"},
        {"Mob_Triceratops", "Mob_Friend_Triceratops", "wave"},
        {"Mob_Pig", "Mob_Friend", ""},
        {"Mob_Human_Hitgirl", "Mob_Friend", ""},
        {"Mob_Zombie", "Mob_Friend", ""},
    };
    MobWorld g;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Mob* m = g.started(c.type);
        Mob* pig = g.mob("Mob_Pig", kAway + platform::Vec2{0, 12});
        m->_become_friend();
        EXPECT_TRUE(has_form(m->name(), c.form)) << m->name();
        g.step(2);
        ASSERT_EQ(m->target_list.first(), pig);
        const std::size_t shots = *c.missile ? g.missiles(*m, c.missile) : 0;
        m->_on_AttackTimer_timeout();
        if (*c.missile) {
            EXPECT_EQ(g.missiles(*m, c.missile), shots + 1);
            EXPECT_EQ(pig->params.hp, pig->max_hp);
        } else {
            EXPECT_EQ(pig->params.hp, pig->max_hp - m->params.attack);
        }
        g.clear();
    }
}

// The friend's lifetime counts from the age it had: converted at 230, a creature is past a
// friend's 200 s and dies at the next tick; a skeleton, whose form lives 360 s, goes on.
TEST(MobFriends, AConvertedCreatureLivesByTheFriendsLifetimeFromItsOwnAge) {
    MobWorld g;
    Mob* drunkard = g.started("Mob_Human_Drunkard");
    Mob* skeleton = g.started("Mob_Skeleton", kAway + platform::Vec2{-120, 0});
    drunkard->params.age = skeleton->params.age = 229;  // under the hostile limits
    drunkard->_become_friend();
    skeleton->_become_friend();
    g.step_seconds(1);
    EXPECT_TRUE(drunkard->isDeath);
    EXPECT_FALSE(skeleton->isDeath);
    skeleton->params.age = 358;
    g.step_seconds(1);
    EXPECT_FALSE(skeleton->isDeath);
    g.step_seconds(1);
    EXPECT_TRUE(skeleton->isDeath);
}

// A dying hostile creature touched by a smile dies a friend: no drop.
TEST(MobFriends, ADyingCreatureSmiledLeavesNoDrop) {
    MobWorld g;
    for (int i = 0; i < 8; ++i) {
        Mob* pig = g.mob("Mob_Pig", {-280.0 + 80 * i, -200});
        MobWorld::strike(*pig, pig->params.hp);
        EXPECT_TRUE(pig->_become_friend());
        EXPECT_TRUE(pig->isDeath);
    }
    g.step_seconds(Actor::kDeathDelay + 0.1);
    EXPECT_EQ(g.count("Mob_"), 0u);
    EXPECT_EQ(g.pickups(), 0u);
}

}  // namespace
}  // namespace bonewild::testing

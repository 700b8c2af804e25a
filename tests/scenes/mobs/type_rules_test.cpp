// Each creature type as its row says: its start, whom it hunts, its reaction to a hit, its
// lifetime, its drop and its attack sound. One case per type, made through the container.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "globals/creature_hit_points.h"
#include "platform/core/timer.h"
#include "platform/render/sprite.h"
#include "scenes/kit/collision_layers.h"
#include "tests/scenes/mobs/mob_world.h"

namespace bonewild::testing {
namespace {

// What follows the end of "Damage": it stands, it runs, or it never plays it (heavy).
enum class Hurt { Stands, Runs, Heavy };
// Its own attack sound: "Sound_Attack_1", the knife's, or none (its missile's plays).
enum class Sound { One, Knife, None };

struct Kind {
    const char* type;
    bool hunts;
    Hurt hurt;
    std::optional<int> lifetime;
    int drop_items;  // 0: never
    Sound sound;
    bool is_friend = false;
};

constexpr auto S = Hurt::Stands, R = Hurt::Runs, H = Hurt::Heavy;
constexpr auto k1 = Sound::One, kKnife = Sound::Knife, kNone = Sound::None;
constexpr std::optional<int> kForever = std::nullopt;

// clang-format off
const Kind kKinds[] = {
    {"Mob_Chick",                   false, S, 80,       1, k1},
    {"Mob_Pig",                     false, S, 120,      2, k1},
    {"Mob_Monkey",                  true,  S, 150,      3, k1},
    {"Mob_Boar",                    true,  S, 140,      3, k1},
    {"Mob_Lizard",                  true,  S, 120,      2, k1},
    {"Mob_Deer",                    false, S, kForever, 3, k1},
    {"Mob_Kangaroo",                true,  S, 160,      3, k1},
    {"Mob_Human_Drunkard",          true,  S, 230,      4, kKnife},
    {"Mob_Human_Gang",              false, R, 250,      4, kNone},
    {"Mob_Human_Hitgirl",           false, R, 260,      5, k1},
    {"Mob_Human_Armor_Sword",       true,  H, 250,      6, k1},
    {"Mob_Human_Armor_BowAndArrow", false, H, 250,      6, kNone},
    {"Mob_Dog",                     true,  R, 150,      2, k1},
    {"Mob_Bear",                    true,  H, 170,      5, k1},
    {"Mob_WhiteBear",               true,  H, 170,      5, k1},
    {"Mob_Tiger",                   true,  H, 180,      5, kNone},
    {"Mob_Walrus",                  false, H, 160,      5, k1},
    {"Mob_Penguin",                 false, S, 130,      3, k1},
    {"Mob_Zombie",                  true,  S, kForever, 0, k1},
    {"Mob_Lion",                    true,  H, 200,      6, kNone},
    {"Mob_Scorpion",                true,  H, 100,      4, k1},
    {"Mob_Wolf",                    true,  H, 170,      3, k1},
    {"Mob_Crocodile",               true,  H, 150,      5, k1},
    {"Mob_Skeleton",                false, H, 180,      7, kNone},
    {"Mob_Velocirapter",            true,  H, 140,      7, kNone},
    {"Mob_Triceratops",             false, H, 170,      8, kNone},
    // The skull powers' friends: every friend hunts, stands after a hurt and drops nothing.
    {"Mob_Friend_Rabbit",           true,  S, 100,      0, k1,    true},
    {"Mob_Friend_Devil",            true,  S, 240,      0, k1,    true},
    {"Mob_Friend_Skeleton",         true,  S, 360,      0, kNone, true},
};
// clang-format on

// Its record from the stat tables, full hit points on its bar, its side's layer and mark, a
// sight only when it hunts, the spawn sound and "Spawn", then idle.
TEST(MobKinds, StartOnTheirSideWithTheirRecord) {
    MobWorld g;
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.type);
        g.audio().clear();
        Mob* m = g.mob(k.type);
        if (!m) continue;
        EXPECT_EQ(m->clip(), "Spawn");
        EXPECT_EQ(g.audio().count("Sound_Spawn"), 1u);
        EXPECT_EQ(m->params.age, 0);
        EXPECT_GT(m->params.attack_speed, 0);
        // "Mob_Human_Armor" holds the hit points of both armoured humans.
        std::string hp_row = k.type;
        if (hp_row.find("Mob_Human_Armor") == 0) hp_row = "Mob_Human_Armor";
        EXPECT_EQ(m->params.hp, hit_points_of(hp_row));
        EXPECT_EQ(m->max_hp, m->params.hp);
        EXPECT_EQ(m->hp_bar()->max_value(), m->max_hp);
        EXPECT_EQ(m->hp_bar()->fraction(), 1.0);
        EXPECT_EQ(m->is_friend(), k.is_friend);
        EXPECT_EQ(m->friend_mark()->visible(), k.is_friend);
        EXPECT_EQ(m->hp_bar()->is_friend(), k.is_friend);
        EXPECT_EQ(m->layer(), k.is_friend ? layers::kFriend : layers::kCreature);
        EXPECT_EQ(MobWorld::sight(*m)->shape_enabled(), k.hunts);
        EXPECT_FALSE(m->timer("AttackTimer")->is_stopped());  // from the first moment
        g.step_seconds(0.6);
        EXPECT_EQ(m->clip(), "Idle");
        EXPECT_FALSE(m->timer("IdleTimer")->is_stopped());
        g.clear();
    }
}

// The hero 60 px away, in sight and out of reach: only the hunting types put it on their prey
// list, and their first run heads for where it stands.
TEST(MobKinds, HuntTheHeroOnlyWhenTheirTypeDoes) {
    MobWorld g;
    for (const Kind& k : kKinds) {
        if (k.is_friend) continue;  // friends hunt hostile creatures
        SCOPED_TRACE(k.type);
        Mob* m = g.mob(k.type, {60, 0});
        if (!m) continue;
        g.step(2);
        EXPECT_EQ(m->prey_list.contains(&g.hero()), k.hunts);
        m->_run();
        EXPECT_EQ(m->target_pos == g.hero_at(), k.hunts);
        g.clear();
    }
}

// A hit that does not kill: "Damage" unless heavy; at its end it stands (no clip, no walk), or
// runs again for the three that run, and a heavy one carries on with what it did.
TEST(MobKinds, ReactToAHitAsTheirTypeDoes) {
    MobWorld g;
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.type);
        Mob* m = g.started(k.type);
        if (!m) continue;
        MobWorld::strike(*m, 1);
        EXPECT_EQ(m->clip(), k.hurt == H ? "Idle" : "Damage");
        g.step_seconds(0.35);
        EXPECT_EQ(m->clip(), k.hurt == S ? "" : k.hurt == R ? "Run" : "Idle");
        const platform::Vec2 at = m->position();
        g.step_seconds(0.2);
        if (k.hurt == S) {
            EXPECT_EQ(m->position(), at);  // standing still
        }
        g.clear();
    }
}

// Its age rises every second; at its lifetime it dies (deer and zombies never do).
TEST(MobKinds, DieOfAgeAtTheirLifetime) {
    MobWorld g;
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.type);
        Mob* m = g.started(k.type);  // 0.6 s: the first tick comes at 1 s
        if (!m) continue;
        const std::int64_t before = k.lifetime.value_or(100'000) - 2;
        m->params.age = before;
        g.step_seconds(0.5);
        EXPECT_EQ(m->params.age, before + 1);
        EXPECT_FALSE(m->isDeath);
        g.step_seconds(1);
        EXPECT_EQ(m->params.age, before + 2);
        EXPECT_EQ(m->isDeath, k.lifetime.has_value());
        if (k.lifetime) {
            EXPECT_EQ(m->clip(), "Death");
        }
        g.clear();
    }
}

// Killed, a hostile creature leaves its drop on one draw in two (one in three for a chick):
// its row's number of pickups, each with its dust; zombies and friends leave nothing.
TEST(MobKinds, LeaveTheirDropWhenKilled) {
    MobWorld g;
    constexpr int kDead = 8;
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.type);
        std::vector<Mob*> dead;
        for (int i = 0; i < kDead; ++i) dead.push_back(g.mob(k.type, {-280.0 + 80 * i, -200}));
        for (Mob* m : dead)
            if (m) MobWorld::strike(*m, m->params.hp);
        g.step_seconds(1.1);
        EXPECT_EQ(g.pickups(), 0u);  // not before the death timer
        g.step_seconds(0.2);
        EXPECT_EQ(g.count(k.type), 0u);  // removed
        const std::size_t drops = g.pickups();
        EXPECT_EQ(g.count("Effect_Particle_Drop"), drops);
        if (k.drop_items == 0) {
            EXPECT_EQ(drops, 0u);
        } else {
            EXPECT_GT(drops, 0u);
            EXPECT_LT(drops, static_cast<std::size_t>(kDead * k.drop_items));
            EXPECT_EQ(drops % static_cast<std::size_t>(k.drop_items), 0u) << drops;
        }
        g.clear();
    }
}

// The first attack on something it may strike, beside a skull power's silent skeleton (a
// friend) or, for a friend, beside a chick: its own sound, or none.
TEST(MobKinds, AttackWithTheirOwnSound) {
    MobWorld g;
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.type);
        Mob* victim = g.mob(k.is_friend ? "Mob_Chick" : "Mob_Friend_Skeleton", {-100, -200});
        Mob* m = g.mob(k.type, {-94, -200});
        if (!m || !victim) continue;
        g.step(2);
        EXPECT_EQ(m->target_list.first(), victim);
        g.audio().clear();
        m->_on_AttackTimer_timeout();
        EXPECT_EQ(m->clip(), "Attack");
        EXPECT_EQ(g.audio().count("Sound_Attack_1"), k.sound == Sound::One ? 1u : 0u);
        EXPECT_EQ(g.audio().count("Sound_Attack_Knife"), k.sound == Sound::Knife ? 1u : 0u);
        g.clear();
    }
}

// A chick that lives out its 80 s dies of age, and its death gives the hero nothing.
TEST(MobLife, AChickDiesOfAgeAtEightySecondsAndGivesNoExperience) {
    MobWorld g;
    Mob* chick = g.mob("Mob_Chick", {0, -300});
    const std::int64_t xp = g.record().xp;
    g.step_seconds(79.5);
    ASSERT_FALSE(chick->isDeath);
    EXPECT_EQ(chick->params.age, 79);
    g.step_seconds(1);
    EXPECT_TRUE(chick->isDeath);
    EXPECT_EQ(g.record().xp, xp);
    EXPECT_EQ(g.kills(), 0);
    g.step_seconds(1.3);
    EXPECT_EQ(g.count("Mob_Chick"), 0u);
}

// One hit point back at every fifth second of age while below the cap, none at full health;
// the bar follows.
TEST(MobLife, RegeneratesOneHitPointEveryFifthSecondOfAge) {
    MobWorld g;
    // Only age heals here: the hero strikes no one that comes near.
    g.hero().find_as<platform::Timer>("AttackTimer")->stop();
    for (const char* type : {"Mob_Pig", "Mob_Bear", "Mob_Friend_Rabbit"}) {
        SCOPED_TRACE(type);
        Mob* hurt = g.mob(type, {-100, -200});
        Mob* whole = g.mob(type, {100, -200});
        hurt->params.hp = hurt->max_hp - 3;
        hurt->_set_hp_bar();
        g.step_seconds(4.5);  // ages 1 to 4
        EXPECT_EQ(hurt->params.hp, hurt->max_hp - 3);
        g.step_seconds(1);  // age 5
        EXPECT_EQ(hurt->params.age, 5);
        EXPECT_EQ(hurt->params.hp, hurt->max_hp - 2);
        EXPECT_EQ(hurt->hp_bar()->value(), hurt->max_hp - 2);
        g.step_seconds(4);  // ages 6 to 9
        EXPECT_EQ(hurt->params.hp, hurt->max_hp - 2);
        g.step_seconds(6);  // ages 10 and 15
        EXPECT_EQ(hurt->params.hp, hurt->max_hp);
        EXPECT_EQ(whole->params.hp, whole->max_hp);
        g.clear();
    }
}

// Killed by old age, a hostile creature still leaves its drop; a friend never does.
TEST(MobLife, DeathByAgeLeavesTheDropOfAHostileCreatureOnly) {
    MobWorld g;
    for (const char* type : {"Mob_Chick", "Mob_Pig", "Mob_Friend_Rabbit"}) {
        SCOPED_TRACE(type);
        std::vector<Mob*> old;
        for (int i = 0; i < 8; ++i) old.push_back(g.mob(type, {-280.0 + 80 * i, -200}));
        for (Mob* m : old) m->params.age = 1'000;
        g.step_seconds(1.2);
        for (Mob* m : old) EXPECT_TRUE(m->isDeath);
        g.step_seconds(1.3);
        EXPECT_EQ(g.count(type), 0u);
        if (std::string(type).find("Friend") != std::string::npos)
            EXPECT_EQ(g.pickups(), 0u);
        else
            EXPECT_GT(g.pickups(), 0u);
        g.clear();
    }
}

}  // namespace
}  // namespace bonewild::testing

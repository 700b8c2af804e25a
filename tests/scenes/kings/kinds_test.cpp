// Each king as its row says: its start (its record, no spawn sound, no friend mark, the
// hostile side), whom it hunts, what follows its clips and waits, its hurt reaction and its
// attack. One case per king, made through the container.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "globals/creature_hit_points.h"
#include "globals/missile_kinds.h"
#include "globals/type_names.h"
#include "platform/core/timer.h"
#include "scenes/kit/collision_layers.h"
#include "scenes/mobs/hp_bar.h"
#include "tests/scenes/kings/king_world.h"

namespace bonewild::testing {
namespace {

// How it answers its attack timer with the hero in its reach.
enum class Form { Melee, Shot, Summon, Idles };

struct Kind {
    const char* type;
    bool hunts;
    Form form;
    const char* missile;  // shot kings
    int volley;
    bool needs_sight;
    const char* after_spawn;  // "Run" or "Idle"
    const char* idle_ends;
    const char* run_ends;
    const char* after_attack;  // after "Attack" and "Damage"
    bool plays_damage;
};

constexpr auto M = Form::Melee, S = Form::Shot;
constexpr const char *R = "Run", *I = "Idle";

// clang-format off
const Kind kKings[] = {
    {"King_Grandpa",       false, S,            "magic",         1, false, R, R, R, R, false},
    {"King_Gorilla",       true,  M,            "",              0, true,  I, R, I, R, true},
    {"King_Rabbit",        false, S,            "kings_carrot",  1, true,  I, R, R, R, true},
    {"King_Cat",           true,  S,            "slash",         1, true,  I, R, R, R, true},
    {"King_Wolf",          true,  S,            "wolf_slash",    1, true,  I, R, R, R, false},
    {"King_Princess",      false, S,            "kings_star",    1, true,  I, R, R, R, false},
    {"King_Spider",        false, S,            "web",           1, true,  I, R, R, R, false},
    {"King_Dragon",        false, S,            "beam",          1, true,  R, R, R, R, false},
    {"King_Santa",         false, S,            "kings_present", 1, true,  I, R, R, R, false},
    {"King_Zombie",        false, S,            "bullet",        1, true,  I, R, R, R, false},
    {"King_Knight",        false, S,            "gold",          8, false, R, R, R, R, false},
    {"King_Sun",           false, S,            "sun",           1, true,  R, R, R, R, false},
    {"King_Giant",         true,  S,            "wave",          1, true,  I, R, R, R, false},
    {"King_Devil",         false, Form::Summon, "",              0, true,  R, R, R, R, false},
    {"King_Skeleton",      false, S,            "collapse",      1, true,  I, I, I, I, true},
    {"King_Chest",         false, Form::Idles,  "",              0, true,  I, I, I, I, true},
    {"King_Brachiosaurus", false, M,            "",              0, true,  I, R, I, R, false},
};
// clang-format on

// In reach of the hero and near enough that every king's reach holds it.
constexpr platform::Vec2 kBeside{18, 0};

// The king table has a row for every king type, in the types' order; each missile king fires a
// kind that shoot_missile takes, at least once a shot; only the others fire nothing.
TEST(KingTable, HasARowPerKingAndFiresKnownKinds) {
    ASSERT_EQ(kKingRules.size(), kKingTypes.size());
    for (std::size_t i = 0; i < kKingRules.size(); ++i) {
        const KingRow& row = kKingRules[i];
        SCOPED_TRACE(row.type);
        EXPECT_EQ(row.type, kKingTypes[i]);
        EXPECT_EQ(king_rules_for(std::string(row.type) + "_1_2"), &row);
        const bool shoots = row.attack == KingAttack::Missile;
        EXPECT_EQ(missile_kind(row.missile) != nullptr, shoots);
        EXPECT_EQ(row.volley > 0, shoots);
        EXPECT_TRUE(hit_points_of(row.type).has_value());
    }
    for (std::string_view type : kSummoned) EXPECT_TRUE(hit_points_of(type).has_value()) << type;
}

// Its record from the stat tables, full hit points on its bar, the king layer, a sight only
// when it hunts, no spawn sound and no friend mark; "Spawn", then idle or run as its row says.
TEST(KingKinds, StartWithTheirRecordQuietlyOnTheHostileSide) {
    KingWorld g;
    for (const Kind& k : kKings) {
        SCOPED_TRACE(k.type);
        g.audio().clear();
        King* king = g.king(k.type);
        if (!king) continue;
        EXPECT_EQ(king->clip(), "Spawn");
        EXPECT_EQ(g.audio().count("Sound_Spawn"), 0u);
        EXPECT_EQ(king->find("FriendMark"), nullptr);
        EXPECT_EQ(king->params.hp, hit_points_of(k.type));
        EXPECT_EQ(king->max_hp, king->params.hp);
        EXPECT_EQ(king->hp_bar()->fraction(), 1.0);
        EXPECT_FALSE(king->hp_bar()->is_friend());
        EXPECT_EQ(king->layer(), layers::kKing);
        EXPECT_EQ(king->find_as<platform::Area>("FinderArea")->shape_enabled(), k.hunts);
        EXPECT_FALSE(king->timer("AttackTimer")->is_stopped());
        g.step_seconds(kKingSpawn);
        EXPECT_EQ(king->clip(), k.after_spawn);
        g.clear();
    }
}

// The hero and a friend 60 px away, in sight and out of reach: only the hunting kings put the
// hero on their prey list, and no king ever hunts a friend.
TEST(KingKinds, HuntOnlyTheHeroAndOnlyWhenTheirRowSays) {
    KingWorld g;
    for (const Kind& k : kKings) {
        SCOPED_TRACE(k.type);
        g.mob("Mob_Friend_Rabbit", {120, 0});
        King* king = g.king(k.type, {60, 0});
        if (!king) continue;
        g.step(2);
        EXPECT_EQ(king->prey_list.contains(&g.hero()), k.hunts);
        EXPECT_EQ(king->prey_list.size(), k.hunts ? 1u : 0u);
        g.clear();
    }
}

// The end of each wait and of a hurt: idle or run as its row says; the heavy kings show no
// "Damage" and carry on.
TEST(KingKinds, FollowTheirRowAfterEachWaitAndHit) {
    KingWorld g;
    for (const Kind& k : kKings) {
        SCOPED_TRACE(k.type);
        King* king = g.started_king(k.type);
        if (!king) continue;
        king->_on_IdleTimer_timeout();
        EXPECT_EQ(king->clip(), k.idle_ends);
        king->_on_RunTimer_timeout();
        EXPECT_EQ(king->clip(), k.run_ends);
        king->_idle();
        KingWorld::strike(*king, 1);
        EXPECT_EQ(king->clip(), k.plays_damage ? "Damage" : "Idle");
        g.step_seconds(0.35);
        EXPECT_EQ(king->clip(), k.plays_damage ? k.after_attack : "Idle");
        g.clear();
    }
}

// The hero beside it: a strike (the record's hit points and the strike's sound), a volley of
// its missile kind (the knight's eight golds), three creatures of one kind for the devil, and
// nothing but a new idle for the chest; then idle or run as its row says.
TEST(KingKinds, AttackTheHeroAsTheirRowSays) {
    KingWorld g;
    for (const Kind& k : kKings) {
        SCOPED_TRACE(k.type);
        King* king = g.held_king(k.type, kBeside);
        if (!king) continue;
        ASSERT_EQ(king->target_list.first(), &g.hero());
        g.audio().clear();
        const std::int64_t hp = g.record().hp;
        const std::size_t creatures = g.count("Mob_");
        king->_on_AttackTimer_timeout();
        EXPECT_EQ(king->clip(), k.form == Form::Idles ? "Idle" : "Attack");
        EXPECT_EQ(g.record().hp, k.form == M ? hp - king->params.attack : hp);
        EXPECT_EQ(g.audio().count("Sound_Attack_1"), k.form == M ? 1u : 0u);
        if (k.form == S) {
            EXPECT_EQ(g.missiles_of(*king, k.missile), static_cast<std::size_t>(k.volley));
        }
        g.step();
        EXPECT_EQ(g.count("Mob_") - creatures, k.form == Form::Summon ? 3u : 0u);
        if (k.form != Form::Idles) {
            g.step_seconds(0.45);
            EXPECT_EQ(king->clip(), k.after_attack);
        }
        g.clear();
    }
}

// A rock between the hero and the king: the knight and grandpa attack through it, every
// other missile king does nothing at all (no clip, no shot), the melee kings strike.
TEST(KingKinds, OnlyTheKnightAndGrandpaShootThroughBlockingScenery) {
    KingWorld g;
    g.place("Object_Rock", "Object_Rock_9", {9, 2});
    g.step();
    for (const Kind& k : kKings) {
        if (k.form == Form::Idles) continue;
        SCOPED_TRACE(k.type);
        King* king = g.held_king(k.type, {22, 0});
        if (!king) continue;
        ASSERT_EQ(king->target_list.first(), &g.hero());
        const std::int64_t hp = g.record().hp;
        king->_on_AttackTimer_timeout();
        const bool through = k.form == M || !k.needs_sight;
        EXPECT_EQ(king->clip() == "Attack", through);
        if (k.form == S) {
            const std::size_t volley = through ? static_cast<std::size_t>(k.volley) : 0u;
            EXPECT_EQ(g.missiles_of(*king, k.missile), volley);
        }
        if (k.form == M) {
            EXPECT_LT(g.record().hp, hp);
        }
        g.clear();
    }
}

}  // namespace
}  // namespace bonewild::testing

// The creature stat tables: which row fills which creature, and the hero's own row.
#include <gtest/gtest.h>

#include "globals/global_params.h"
#include "globals/type_names.h"

using bonewild::CombatParams;
using bonewild::GlobalParams;

namespace {

struct Filled {
    CombatParams params;
    // Starts at -1 so that a name without a row in the maximum table is noticed: the tests expect
    // a positive maximum equal to the health.
    std::int64_t max_hp = -1;
};

// A fighter entering a world: set_params, then set_max_params.
Filled enter(const std::string& type, const CombatParams& hero = {}) {
    GlobalParams p;
    Filled f;
    f.params.age = 77;  // overwritten by every row but the hero's
    // Names in play carry a suffix after the type. Rows are found by a part of the name, so the
    // suffix must not matter.
    const std::string name = type + "_1215_4096";
    p.set_params(name, f.params, hero);
    p.set_max_params(name, f.max_hp);
    return f;
}

}  // namespace

TEST(GlobalParams, EveryFighterTypeMatchesExactlyOneRowAndStartsAtFullHealth) {
    int types = 0;
    bonewild::for_each_fighter_type([&](std::string_view t) {
        const std::string type(t);
        ++types;
        SCOPED_TRACE(type);
        const std::string name = type + "_959_0";
        int stats = 0, maxes = 0;
        // Counts the rows whose text occurs anywhere in the name. Exactly one is required in each
        // table: none would leave the creature unfilled, and with two the choice would be
        // ambiguous.
        for (const auto& row : GlobalParams::stat_rows())
            stats += name.find(row.match) != std::string::npos;
        for (const auto& row : GlobalParams::max_rows())
            maxes += name.find(row.match) != std::string::npos;
        EXPECT_EQ(stats, 1);
        EXPECT_EQ(maxes, 1);
        const Filled f = enter(type);
        EXPECT_GT(f.params.hp, 0);
        // Health and its maximum come from two separate tables, which have to be changed together.
        EXPECT_EQ(f.params.hp, f.max_hp);
        EXPECT_EQ(f.params.age, 0);
        EXPECT_GT(f.params.attack_speed, 0);
    });
    // Keeps the test from passing on an empty or shortened list. Adding a fighter type means
    // raising this number.
    EXPECT_EQ(types, 46);
}

TEST(GlobalParams, TheTwoArmouredHumansShareTheirHitPoints) {
    const Filled sword = enter("Mob_Human_Armor_Sword");
    // The values stand in the order age, hp, attack, attack_speed, speed and one more.
    EXPECT_EQ(sword.params, (CombatParams{0, 630, 18, 1.5, 58, 180}));
    EXPECT_EQ(sword.max_hp, GlobalParams::HP_MOB_HUMAN_ARMOR);
    const Filled bow = enter("Mob_Human_Armor_BowAndArrow");
    EXPECT_EQ(bow.params, (CombatParams{0, 630, 10, 2.0, 58, 190}));
    EXPECT_EQ(bow.max_hp, 630);
}

TEST(GlobalParams, TheFriendSkeletonCopiesTheHerosCurrentAttackAndSpeed) {
    CombatParams hero{0, 0, 20, 0.7, 104, 0};
    // Attack 20 and speed 104 come from the hero, but the attack_speed of 0.7 does not: the row
    // has its own 1.0.
    const Filled f = enter("Mob_Friend_Skeleton", hero);
    EXPECT_EQ(f.params, (CombatParams{0, 120, 20, 1.0, 104, 1}));
    EXPECT_EQ(f.max_hp, 120);  // never the hostile skeleton's 1000
    // The values of the hero at the moment of the call, not those of an earlier call.
    hero.attack = 90;
    hero.speed = 61;
    EXPECT_EQ(enter("Mob_Friend_Skeleton", hero).params, (CombatParams{0, 120, 90, 1.0, 61, 1}));
    // The same hero is passed here and changes nothing, since the hostile skeleton's values are
    // fixed.
    EXPECT_EQ(enter("Mob_Skeleton", hero).params, (CombatParams{0, 1000, 24, 2.6, 70, 300}));
}

TEST(GlobalParams, TheHeroRowSetsOnlyAttackRhythmAndSpeed) {
    GlobalParams p;
    CombatParams hero{12, 55, 40, 0.5, 90, 9};
    // The hero is both the record to fill and the source, so the row must work when the two are
    // one object. Attack goes from 40 to 3, attack_speed from 0.5 to 1 and speed from 90 to 58,
    // while age, health and the last value stay.
    p.set_params("Player", hero, hero);
    EXPECT_EQ(hero, (CombatParams{12, 55, 3, 1, 58, 9}));
    std::int64_t max_hp = 100;
    p.set_max_params("Player", max_hp);
    EXPECT_EQ(max_hp, 100);
}

TEST(GlobalParams, KingsAtTheEdgesOfTheTable) {
    EXPECT_EQ(enter("King_Grandpa").params, (CombatParams{0, 99999, 38, 2.0, 140, 999}));
    EXPECT_EQ(enter("King_Chest").params, (CombatParams{0, 3500, 1, 1, 1, 1}));
    EXPECT_EQ(enter("King_Skeleton").params, (CombatParams{0, 20000, 50, 8, 5, 1000}));
    EXPECT_EQ(enter("King_Zombie").params.attack_speed, 0.3);
    EXPECT_EQ(enter("King_Brachiosaurus").max_hp, 50000);
}

TEST(GlobalParams, NamesWithNoRowAreLeftUntouched) {
    // Creatures turned into friends by the smile missile keep what they had.
    for (const char* name : {"Mob_Friend_Tiger", "Mob_Friend_Lion", "Mob_Friend_Human_Gang",
                             "Mob_Friend", "Mob_Friend_Velocirapter", "Drop_Bone", ""}) {
        SCOPED_TRACE(name);
        GlobalParams p;
        // All values differ from each other and from the defaults, so a write to any field would
        // show. "Mob_Friend" is only the beginning of a row's text, which is not enough to match.
        CombatParams params{5, 6, 7, 8, 9, 10};
        std::int64_t max_hp = 11;
        p.set_params(name, params, CombatParams{});
        p.set_max_params(name, max_hp);
        EXPECT_EQ(params, (CombatParams{5, 6, 7, 8, 9, 10}));
        EXPECT_EQ(max_hp, 11);
    }
}

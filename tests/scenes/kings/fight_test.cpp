// Kings in a fight: the devil's summons, the friends kings strike, and the kills of kings that
// friends and missiles credit to the hero.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "scenes/kings/king_rules.h"
#include "tests/scenes/kings/king_world.h"

namespace bonewild::testing {
namespace {

// Each summons is three creatures of one drawn type (scorpion, wolf or lion) within 130 px of
// the devil on each axis, each with the creatures' spawn sound; the draws give every type.
TEST(KingFight, TheDevilSummonsThreeCreaturesOfOneType) {
    KingWorld g;
    King* devil = g.held_king("King_Devil", {18, 0});
    ASSERT_EQ(devil->target_list.first(), &g.hero());
    std::set<std::string> kinds;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        g.audio().clear();
        const platform::Vec2 at = devil->position();
        devil->_on_AttackTimer_timeout();
        g.step(2);
        std::set<std::string> types;
        std::size_t called = 0;
        for (platform::Node* n : g.all("Mob_")) {
            auto* m = dynamic_cast<Mob*>(n);
            if (!m || m->is_friend()) continue;
            ++called;
            types.insert(m->type());
            EXPECT_LE(std::abs(m->position().x - at.x), kSummonReach + 1);
            EXPECT_LE(std::abs(m->position().y - at.y), kSummonReach + 1);
        }
        EXPECT_EQ(called, 3u);
        ASSERT_EQ(types.size(), 1u);
        EXPECT_TRUE(*types.begin() == "Mob_Scorpion" || *types.begin() == "Mob_Wolf" ||
                    *types.begin() == "Mob_Lion")
            << *types.begin();
        kinds.insert(*types.begin());
        EXPECT_EQ(g.audio().count("Sound_Spawn"), 3u);
        for (platform::Node* n : g.all("Mob_"))
            if (!dynamic_cast<Mob*>(n)->is_friend()) n->queue_free();
        g.step();
    }
    EXPECT_EQ(kinds.size(), 3u);
}

// A melee king strikes a friend in its reach; a lethal strike takes it off the king's list.
TEST(KingFight, KingsStrikeFriendsInTheirReach) {
    KingWorld g;
    Mob* mate = g.started("Mob_Friend_Rabbit", {0, -120});
    mate->timer("AttackTimer")->stop();
    King* gorilla = g.started_king("King_Gorilla", {18, -120});
    ASSERT_EQ(gorilla->target_list.first(), mate);
    const std::int64_t hp = mate->params.hp;
    gorilla->_on_AttackTimer_timeout();
    EXPECT_EQ(mate->params.hp, hp - gorilla->params.attack);
    mate->params.hp = 1;
    gorilla->_on_AttackTimer_timeout();
    EXPECT_TRUE(mate->isDeath);
    EXPECT_FALSE(gorilla->target_list.contains(mate));
}

// A dying hero or friend first on a melee king's list is not struck again: the attack is spent
// on it, and its hit points stay as they were.
TEST(KingFight, AKingNeverStrikesTheDyingAgain) {
    {
        KingWorld g;
        Mob* mate = g.started("Mob_Friend_Rabbit", {0, -120});
        mate->timer("AttackTimer")->stop();
        King* gorilla = g.held_king("King_Gorilla", {18, -120});
        ASSERT_EQ(gorilla->target_list.first(), mate);
        mate->_death();
        const std::int64_t hp = mate->params.hp;
        gorilla->_on_AttackTimer_timeout();
        EXPECT_EQ(gorilla->clip(), "Attack");
        EXPECT_EQ(mate->params.hp, hp);
    }
    KingWorld g;
    King* gorilla = g.held_king("King_Gorilla", {18, 0});
    ASSERT_EQ(gorilla->target_list.first(), &g.hero());
    g.hero()._death();
    const std::int64_t hp = g.record().hp;
    gorilla->_on_AttackTimer_timeout();
    EXPECT_EQ(gorilla->clip(), "Attack");
    EXPECT_EQ(g.record().hp, hp);
}

// A friend's killing blow on a king gives the hero the king's experience and counts a kill.
TEST(KingFight, AFriendsKillOfAKingIsTheHeros) {
    KingWorld g;
    King* rabbit = g.started_king("King_Rabbit", {18, -120});
    rabbit->timer("CommonTimer")->stop();
    Mob* mate = g.started("Mob_Friend_Devil", {0, -120});
    mate->timer("AttackTimer")->stop();
    ASSERT_TRUE(mate->target_list.contains(rabbit));
    rabbit->params.hp = 1;
    const std::int64_t xp = g.record().xp;
    mate->_on_AttackTimer_timeout();
    EXPECT_TRUE(rabbit->isDeath);
    EXPECT_EQ(g.record().xp, xp + rabbit->params.xp);
    EXPECT_EQ(g.kills(), 1);
}

}  // namespace
}  // namespace bonewild::testing

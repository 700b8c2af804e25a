// A king's death: its whole drop (no chance draw, a heart 1 in 6), its skull only the first
// time (into the record's list, the banner, the panel; nothing written), its removal, and the
// chest king's remains, which stay in the way but leave every sight and reach. Its life: no
// lifetime, regeneration, random targets inside the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/timer.h"
#include "scenes/HUD.h"
#include "scenes/ItemAndEquip.h"
#include "tests/scenes/kings/king_world.h"

namespace bonewild::testing {
namespace {

struct Death {
    const char* type;
    std::size_t drops;
    const char* skull;  // "": none
};

// clang-format off
const Death kDeaths[] = {
    {"King_Grandpa", 0, ""},           {"King_Gorilla", 12, "Skull_Kong"},
    {"King_Rabbit", 12, "Skull_Rabbit"}, {"King_Cat", 15, "Skull_Cat"},
    {"King_Wolf", 18, "Skull_Wolf"},   {"King_Princess", 22, "Skull_Princess"},
    {"King_Spider", 26, "Skull_Spider"}, {"King_Dragon", 30, "Skull_Dragon"},
    {"King_Santa", 28, "Skull_Metal"}, {"King_Zombie", 28, "Skull_Collapse"},
    {"King_Knight", 30, "Skull_Gold"}, {"King_Sun", 34, "Skull_Sun"},
    {"King_Giant", 40, ""},            {"King_Devil", 28, "Skull_Devil"},
    {"King_Skeleton", 42, "Skull_King"}, {"King_Chest", 0, "Skull_Smile"},
    {"King_Brachiosaurus", 46, ""},
};
// clang-format on

bool holds(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

bool panel_shows(KingWorld& g, const std::string& skull) {
    const auto owned = g.world().hud()->item_and_equip().shown()["skulls"];
    return std::find(owned.begin(), owned.end(), skull) != owned.end();
}

// Killed twice, far from the hero: each time its whole drop within 30 px and its dust, and
// it leaves (the chest stays, dead); the first time its skull joins the record and the panel
// with the banner, the second time nothing of the skull happens again. Nothing is written.
TEST(KingDeath, LeavesItsWholeDropEachTimeAndItsSkullOnlyOnce) {
    KingWorld g;
    std::size_t hearts = 0, items = 0;
    for (const Death& d : kDeaths) {
        SCOPED_TRACE(d.type);
        const std::string skull = d.skull;
        for (int defeat = 0; defeat < 2; ++defeat) {
            SCOPED_TRACE(defeat == 0 ? "first defeat" : "second defeat");
            King* king = g.started_king(d.type);
            if (!king) break;
            const platform::Vec2 at = king->position();
            const auto writes = g.ctx->data().writes();
            const std::size_t skulls = g.record().skulls.size();
            KingWorld::strike(*king, king->params.hp);
            EXPECT_TRUE(king->isDeath);
            g.step_seconds(1.1);
            EXPECT_EQ(g.pickups(), 0u);  // not before its death timer
            g.step_seconds(0.2);
            EXPECT_EQ(g.pickups(), d.drops);
            EXPECT_EQ(g.count("Effect_Particle_Drop"), d.drops);
            for (platform::Node* p : g.all("Drop_")) {
                EXPECT_LE(std::abs(p->position().x - at.x), 30.0);
                EXPECT_LE(std::abs(p->position().y - at.y), 30.0);
            }
            hearts += g.count("Drop_Heart");
            items += g.pickups();
            const bool stays = skull == "Skull_Smile";
            EXPECT_EQ(g.count(d.type), stays ? 1u : 0u);
            const bool won = !skull.empty() && defeat == 0;
            EXPECT_EQ(g.shown("HUD/GetSkull"), won);
            EXPECT_EQ(g.record().skulls.size(), skulls + (won ? 1 : 0));
            if (!skull.empty()) {
                EXPECT_TRUE(holds(g.record().skulls, skull));
                EXPECT_TRUE(panel_shows(g, skull));
            }
            EXPECT_EQ(g.ctx->data().writes(), writes);
            g.step_seconds(HUD::kGetSkullSeconds + 0.1);
            g.clear();
        }
    }
    EXPECT_EQ(std::count(g.record().skulls.begin(), g.record().skulls.end(), "Skull_Kong"), 1);
    EXPECT_EQ(g.save_file().find("Skull_"), std::string::npos);
    // A heart 1 in 6 over the ~800 pickups of both rounds.
    EXPECT_GT(hearts * 10, items);
    EXPECT_LT(hearts * 4, items);
}

// Hits on a dying king do nothing more: it drops and gives its skull once.
TEST(KingDeath, DiesOnlyOnce) {
    KingWorld g;
    King* king = g.started_king("King_Gorilla");
    KingWorld::strike(*king, king->params.hp);
    g.step_seconds(0.5);
    KingWorld::strike(*king, 10);
    king->_death();
    EXPECT_EQ(king->clip(), "Death");
    g.step_seconds(1.0);
    EXPECT_EQ(g.pickups(), 12u);
    EXPECT_EQ(g.record().skulls, std::vector<std::string>{"Skull_Kong"});
}

// The chest's remains stay where it died and still stop the hero, but the friend beside it and
// the hero both hear them leave their reach when the death timer fires, so neither spends an
// attack on them again.
TEST(KingDeath, TheChestsRemainsLeaveEveryReachAndStayInTheWay) {
    KingWorld g;
    King* chest = g.started_king("King_Chest", {14, 0});
    Mob* mate = g.started("Mob_Friend_Rabbit", {14, 18});
    ASSERT_TRUE(chest && mate);
    mate->timer("AttackTimer")->stop();
    ASSERT_TRUE(mate->target_list.contains(chest));
    ASSERT_TRUE(g.hero().target_list.contains(chest));
    KingWorld::strike(*chest, chest->params.hp);
    g.step_seconds(1.3);
    EXPECT_FALSE(mate->target_list.contains(chest));
    EXPECT_FALSE(g.hero().target_list.contains(chest));
    EXPECT_EQ(g.count("King_Chest"), 1u);
    EXPECT_TRUE(chest->isDeath);
    // It never acts again: no timer runs.
    for (const char* t :
         {"CommonTimer", "AttackTimer", "IdleTimer", "RunTimer", "DirectionTimer", "DeathTimer"})
        EXPECT_TRUE(chest->timer(t)->is_stopped()) << t;
    // The hero walking into it stops at it.
    const auto hit = g.hero().move_and_collide({40, 0});
    ASSERT_TRUE(static_cast<bool>(hit));
    EXPECT_EQ(hit.collider, chest);
}

// A king never dies of age, and regains one hit point every fifth second while hurt: grandpa's
// 99999 too.
TEST(KingLife, NoLifetimeAndOneHitPointEveryFifthSecond) {
    KingWorld g;
    King* grandpa = g.started_king("King_Grandpa");
    EXPECT_EQ(grandpa->max_hp, 99999);
    grandpa->params.age = 9999;
    grandpa->params.hp = 500;
    g.step_seconds(1.0);  // age 10000
    EXPECT_FALSE(grandpa->isDeath);
    EXPECT_EQ(grandpa->params.hp, 501);
    g.step_seconds(4.0);
    EXPECT_EQ(grandpa->params.hp, 501);
    g.step_seconds(1.0);
    EXPECT_EQ(grandpa->params.hp, 502);
    EXPECT_EQ(grandpa->hp_bar()->value(), 502);
}

// Its random targets lie inside the world's rectangle.
TEST(KingLife, RandomTargetsStayInsideTheWorld) {
    KingWorld g;
    King* wolf = g.started_king("King_Wolf");
    const platform::Vec2 lo = g.world().min_pos(), hi = g.world().max_pos();
    for (int i = 0; i < 200; ++i) {
        wolf->_set_random_target_pos();
        EXPECT_GE(wolf->target_pos.x, lo.x);
        EXPECT_LE(wolf->target_pos.x, hi.x);
        EXPECT_GE(wolf->target_pos.y, lo.y);
        EXPECT_LE(wolf->target_pos.y, hi.y);
    }
}

}  // namespace
}  // namespace bonewild::testing

// Ten minutes of every world with a king, seeded and headless, with its spawn timer running and
// a strong hero (a crafted record: the top level, hit points enough to last, a laser that does
// not wear out in the run and the metal skull). A hand in the test walks the hero: toward the
// nearest hostile creature until the king comes, then after the king. The run must summon (or
// find) the king and defeat it: its death leaves the drop and, when the skull is new, the skull.
// Under the sanitizers (CI) this is the check that kings, their missiles, summons and deaths
// read no freed memory in a long, crowded run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <limits>
#include <random>
#include <string>

#include "globals/skulls.h"
#include "globals/world_catalogue.h"
#include "platform/core/tree.h"
#include "platform/ui/popup.h"
#include "scenes/HUD.h"
#include "scenes/Things.h"
#include "scenes/kings/King.h"
#include "scenes/mobs/Mob.h"
#include "scenes/worlds/World.h"
#include "tests/scenes/screen_driver.h"

namespace bonewild::testing {
namespace {

constexpr double kRunSeconds = 600;
constexpr double kHandEvery = 0.5;  // seconds between the hand's touches
// The hand touches at most this far from the hero on the screen, clear of the HUD's corners.
constexpr double kHandReach = 140;

constexpr const char* kStrongHero = R"({
  "isReviewed": true, "age": 0, "lv": 99, "hp": 1000000000, "max_hp": 1000000000, "xp": 0,
  "bone_point": 0, "skulls": ["Skull_Metal"], "equip_skull": "Skull_Metal",
  "items": [{"name": "Item_Laser_1", "hp": 1000000, "max_hp": 1000000}],
  "equip_item": "Item_Laser_1"})";

// The worlds whose catalogue row names a king.
std::vector<const char*> worlds_with_a_king() {
    std::vector<const char*> out;
    for (const WorldRow& w : kWorldCatalogue)
        if (!w.king.empty() && !w.scene.empty()) out.push_back(w.scene.data());
    // The treasure island's chest stands in its layout.
    out.push_back("World_TreasureIsland");
    return out;
}

std::string_view king_of(std::string_view scene) {
    if (scene == "World_TreasureIsland") return "King_Chest";
    for (const WorldRow& w : kWorldCatalogue)
        if (w.scene == scene) return w.king;
    return {};
}

struct KingRun : ScreenDriver {
    explicit KingRun(const std::string& world) : ScreenDriver(false) {
        seed = 11;
        dir.write(GlobalData::kFileName, kStrongHero);
        build();
        start(world);
        step();
        log().clear();
    }
    World* world() { return dynamic_cast<World*>(screen()); }
    // A popup the hero's walk opened (the back-home gate) is closed again.
    void close_popups() {
        if (!tree().paused() || !world()) return;
        for (const char* p : {"HUD/GatePopup", "HUD/AddBonePopup"})
            if (auto* popup = world()->find_as<platform::Popup>(p); popup && popup->visible())
                popup->hide();
        world()->hud()->_close_item_and_equip();
    }
    // Toward `to` (a world point), at most kHandReach from the hero on the screen.
    void walk_toward(platform::Vec2 to, platform::Vec2 hero) {
        auto* view = ctx->views().current();
        const platform::Vec2 from = view->world_to_screen(hero);
        platform::Vec2 d = view->world_to_screen(to) - from;
        const double len = d.length();
        if (len > kHandReach) d = d * (kHandReach / len);
        touch(from.x + d.x, from.y + d.y);
    }
};

class EachKingRun : public ::testing::TestWithParam<const char*> {};

TEST_P(EachKingRun, TheStrongHeroReachesAndDefeatsTheKing) {
    KingRun g{GetParam()};
    ASSERT_NE(g.world(), nullptr);
    const std::string king_type(king_of(GetParam()));
    const std::string skull(skull_of_king(king_type));
    const bool skull_owned = skull == "Skull_Metal";
    bool met = false, defeated = false;
    double defeated_at = 0;
    // The hand's own draws, for a step aside when the hero is stuck against scenery.
    std::minstd_rand aside(5);
    std::uniform_real_distribution<double> turn(-kHandReach, kHandReach);
    platform::Vec2 last{std::numeric_limits<double>::max(), 0};
    std::int64_t king_hp = 0;
    double still = 0;
    for (double t = 0; t < kRunSeconds && !defeated; t += kHandEvery) {
        g.step_seconds(kHandEvery);
        g.close_popups();
        World* w = g.world();
        ASSERT_NE(w, nullptr) << "left the world for " << g.screen_name() << " at " << t;
        platform::Node* hero = w->things().find("Player");
        ASSERT_NE(hero, nullptr);
        const platform::Vec2 at = hero->position();
        King* king = nullptr;
        Mob* nearest = nullptr;
        double best = std::numeric_limits<double>::max();
        for (const auto& c : w->things().children()) {
            if (auto* k = dynamic_cast<King*>(c.get()); k && k->type() == king_type) king = k;
            auto* m = dynamic_cast<Mob*>(c.get());
            if (!m || m->is_friend() || m->isDeath) continue;
            if (const double d = m->position().distance_to(at); d < best) {
                best = d;
                nearest = m;
            }
        }
        if (king) {
            met = true;
            king_hp = king->params.hp;
        }
        platform::Node* goal = king ? static_cast<platform::Node*>(king) : nearest;
        if (king && king->isDeath) {
            defeated = true;
            defeated_at = t;
            continue;
        }
        // Stuck against scenery, or standing where its shots meet scenery first: a step aside.
        still = at.distance_to(last) < 1 ? still + kHandEvery : 0;
        last = at;
        if (goal && (still >= 3 || (still > 0 && at.distance_to(goal->position()) > 40))) {
            still = 0;
            g.walk_toward(at + platform::Vec2{turn(aside), turn(aside)}, at);
        } else if (goal) {
            g.walk_toward(goal->position(), at);
        }
    }
    EXPECT_TRUE(met) << king_type << " never came (kills " << g.world()->cnt_kill << ")";
    EXPECT_TRUE(defeated) << king_type << " still stands with " << king_hp << " hit points";
    // Its death timer: the drop and the skull.
    g.step_seconds(1.5);
    if (!skull.empty()) {
        const auto& skulls = g.record().skulls;
        EXPECT_EQ(std::count(skulls.begin(), skulls.end(), skull), 1) << skull;
        EXPECT_EQ(g.shown("HUD/GetSkull"), !skull_owned);
    }
    for (const auto& line : g.log().lines())
        EXPECT_NE(line.level, platform::Log::Level::Error) << line.text;
    std::cout << GetParam() << ": " << king_type << (defeated ? " defeated at " : " not defeated, ")
              << defeated_at << " s, kills " << g.world()->cnt_kill << "\n";
}

std::string run_name(const ::testing::TestParamInfo<const char*>& info) {
    return std::string(info.param);
}

INSTANTIATE_TEST_SUITE_P(World, EachKingRun, ::testing::ValuesIn(worlds_with_a_king()), run_name);

}  // namespace
}  // namespace bonewild::testing

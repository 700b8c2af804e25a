// The container and its factory: every type by name, late joins in order, drawing by y, and
// unknown names refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "globals/type_names.h"
#include "scenes/Things.h"
#include "scenes/kit/fighter.h"
#include "scenes/kit/thing_factory.h"
#include "scenes/worlds/World.h"
#include "tests/globals/fakes.h"
#include "tests/scenes/screen_driver.h"

namespace bonewild::testing {
namespace {

struct Jungle : ScreenDriver {
    Jungle() { start("World_Jungle"); }
    Things& things() { return dynamic_cast<World*>(screen())->things(); }
};

std::vector<std::string> every_spawn_type() {
    std::vector<std::string> out;
    for_each_fighter_type([&](std::string_view t) { out.emplace_back(t); });
    for (const char* t : {"Drop_Bone", "Drop_Heart", "Effect_Particle_Drop",
                          "Effect_Particle_Explosion", "Effect_Sprite_Get"})
        out.emplace_back(t);
    return out;
}

TEST(Things, SpawnMakesEveryTypeOfTheTableNamedByCreateUniqueName) {
    Jungle g;
    const auto types = every_spawn_type();
    ASSERT_EQ(types.size(), 51u);
    for (std::size_t i = 0; i < types.size(); ++i)
        EXPECT_NE(g.things().spawn(types[i], 100, 100 + static_cast<double>(i)), nullptr)
            << types[i];
    g.step();
    EXPECT_FALSE(g.log().contains("spawn:"));
    for (std::size_t i = 0; i < types.size(); ++i) {
        const platform::Node* found = nullptr;
        for (const auto& c : g.things().children())
            if (c->position().y == 100 + static_cast<double>(i)) found = c.get();
        ASSERT_NE(found, nullptr) << types[i];
        // The type, "_", the time's digits, "_", the draw: nothing else after the type.
        const std::string& name = found->name();
        ASSERT_EQ(name.rfind(types[i] + "_", 0), 0u) << name;
        const std::string suffix = name.substr(types[i].size());
        EXPECT_TRUE(std::all_of(suffix.begin(), suffix.end(), [](char c) {
            return c == '_' || std::isdigit(c);
        })) << name;
        EXPECT_EQ(std::count(suffix.begin(), suffix.end(), '_'), 2) << name;
    }
    // Fighters carry their stats from the tables.
    for (const auto& c : g.things().children())
        if (auto* f = dynamic_cast<Fighter*>(c.get());
            f && c->name().find("Mob_Pig") != std::string::npos) {
            EXPECT_EQ(f->max_hp, GlobalParams::HP_MOB_PIG);
            EXPECT_EQ(f->params.hp, GlobalParams::HP_MOB_PIG);
        }
}

TEST(Things, SpawnsOfOneFrameJoinAtItsEndInTheOrderAsked) {
    Jungle g;
    const std::size_t before = g.things().child_count();
    g.things().spawn("Mob_Pig", 10, 10);
    g.things().spawn("Drop_Bone", 20, 20);
    g.things().spawn("King_Cat", 30, 30);
    EXPECT_EQ(g.things().child_count(), before);  // not yet: nothing to find during the frame
    g.step();
    ASSERT_EQ(g.things().child_count(), before + 3);
    EXPECT_NE(g.things().child(before)->name().find("Mob_Pig"), std::string::npos);
    EXPECT_NE(g.things().child(before + 1)->name().find("Drop_Bone"), std::string::npos);
    EXPECT_NE(g.things().child(before + 2)->name().find("King_Cat"), std::string::npos);
}

TEST(Things, AThingLowerOnTheScreenIsDrawnInFront) {
    Jungle g;
    g.things().spawn("Mob_Pig", 500, 300);
    g.things().spawn("Mob_Dog", 500, 200);
    g.things().spawn("Mob_Deer", 500, 400);
    g.step();
    auto rank = [&](const std::string& type) {
        const auto& order = g.things().draw_order();
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i]->name().find(type) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    EXPECT_LT(rank("Mob_Dog"), rank("Mob_Pig"));
    EXPECT_LT(rank("Mob_Pig"), rank("Mob_Deer"));
    // The order follows them as they move.
    for (const auto& c : g.things().children())
        if (c->name().find("Mob_Dog") != std::string::npos) c->set_position({500, 450});
    EXPECT_GT(rank("Mob_Dog"), rank("Mob_Deer"));
}

TEST(Things, ANameThatIsNoSpawnableTypeLogsOneLineAndMakesNothing) {
    Jungle g;
    const std::size_t before = g.things().child_count();
    // Not a type; a part of two types' names; scenery and the hero are placed, never spawned.
    for (const char* bad : {"Mob_Nope", "Mob_Human_Armor", "mob_pig", "Mob_Pig ", "", "Nature_Tree",
                            "Player", "Missile_Arrow"}) {
        SCOPED_TRACE(bad);
        const std::size_t lines = g.log().lines().size();
        EXPECT_EQ(g.things().spawn(bad, 1, 1), nullptr);
        EXPECT_EQ(g.log().lines().size(), lines + 1);
        EXPECT_TRUE(g.log().contains("spawn: no such type"));
    }
    g.step();
    EXPECT_EQ(g.things().child_count(), before);
}

// Off the home world, a world on Android shows an advert at its start on a draw of 0 of 0
// to 2; the home world never does.
TEST(Things, AWorldOnAndroidShowsAnAdvertAtItsStartOneTimeInThree) {
    TempDir dir;
    FakeAds* ads = nullptr;
    auto game = make_game(test_options(dir.path()), [&](GameContext& c) {
        c.platform().os_name = "Android";
        auto fake = std::make_unique<FakeAds>();
        fake->loaded = true;
        ads = fake.get();
        c.set_ads(std::move(fake));
    });
    // Each visit seeds the world's generator anew.
    auto shows_on_visits = [&](const std::string& world, int visits) {
        const int before = ads->shows;
        for (int i = 0; i < visits; ++i) {
            game->tree().change_screen("Start");
            game->step_frames(1);
            game->tree().change_screen(world);
            game->step_frames(1);
        }
        return ads->shows - before;
    };
    EXPECT_EQ(shows_on_visits("World_Home", 10), 0);
    const int jungle = shows_on_visits("World_Jungle", 30);
    EXPECT_GT(jungle, 3);
    EXPECT_LT(jungle, 20);
}

}  // namespace
}  // namespace bonewild::testing

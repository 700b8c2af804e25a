// The hero's life: the one-second tick (age, tint, regeneration), being hurt, dying (bones
// halved, the game-over screen, then home), and a record whose numbers are at their ends.
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/timer.h"
#include "platform/render/sprite.h"
#include "tests/scenes/hero/hero_world.h"

using bonewild::Player;
using bonewild::testing::HeroWorld;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

std::string numbers(std::int64_t age, std::int64_t hp, std::int64_t max_hp, std::int64_t bones) {
    return R"({"age": )" + std::to_string(age) + R"(, "hp": )" + std::to_string(hp) +
           R"(, "max_hp": )" + std::to_string(max_hp) + R"(, "bone_point": )" +
           std::to_string(bones) + R"(, "equip_skull": "Skull_Cat", "equip_item": "Item_Club_1_1",
           "items": [{"name": "Item_Club_1_1", "hp": 9, "max_hp": 280}]})";
}

platform::Color tint(HeroWorld& w, const std::string& path) {
    return w.el<platform::Sprite>("Things/Player/" + path)->modulate();
}

}  // namespace

// Every second the age grows; when it reaches a multiple of 5, two hit points come back, up to
// max_hp and never below what the record holds.
TEST(HeroLife, RegenerationComesWithEveryFifthYearOfAge) {
    struct Case {
        std::int64_t age, hp, max_hp;
        std::int64_t age_after, hp_after;
    };
    const Case cases[] = {
        {4, 50, 100, 5, 52},
        {5, 50, 100, 6, 50},
        {9, 99, 100, 10, 100},
        {-1, 40, 100, 0, 42},
        {14, 130, 100, 15, 130},
        // Numbers held at the ends of the range stay there.
        {kMax - 1, kMax - 1, kMax, kMax, kMax - 1},
        {kMax, 10, 100, kMax, 10},
        {kMax - 3, kMax - 1, kMax, kMax - 2, kMax},
        {9, kMax - 1, kMax, 10, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.age) + " " + std::to_string(c.hp));
        HeroWorld w(numbers(c.age, c.hp, c.max_hp, 10));
        const auto writes = w.ctx->data().writes();
        w.step_seconds(1.0);
        EXPECT_EQ(w.record().age, c.age_after);
        EXPECT_EQ(w.record().hp, c.hp_after);
        EXPECT_EQ(w.ctx->data().writes(), writes) << "not a save moment";
    }
}

TEST(HeroLife, AHitStopsTheHeroAndTintsItRedUntilTheNextTick) {
    HeroWorld w(numbers(0, 80, 100, 10));
    Player& hero = w.hero();
    auto* common = w.el<platform::Timer>("Things/Player/CommonTimer");
    w.touch_screen(w.on_screen(hero.position() + platform::Vec2{-80, 0}));
    w.step(5);
    ASSERT_EQ(hero.clip(), "Run");
    const platform::Color red{255, 0, 0, 255};
    hero._damage();
    EXPECT_EQ(hero.clip(), "Damage");
    for (const char* part : {"Sprite", "Sprite/Skull", "Sprite/Item"})
        EXPECT_EQ(tint(w, part), red) << part;
    const platform::Vec2 at = hero.position();
    w.step_seconds(0.5);
    EXPECT_EQ(hero.clip(), "") << "after the hurt, nothing plays until a touch or an attack";
    EXPECT_EQ(hero.position(), at);
    w.step_seconds(common->time_left());
    for (const char* part : {"Sprite", "Sprite/Skull", "Sprite/Item"})
        EXPECT_EQ(tint(w, part), platform::Color{}) << part;
    // A dead hero takes no more hurts.
    hero._death();
    hero._damage();
    EXPECT_EQ(hero.clip(), "Death");
    EXPECT_EQ(tint(w, "Sprite"), platform::Color{});
}

TEST(HeroLife, DeathHalvesTheBonesRoundingUpAndLeadsToGameOverThenHome) {
    struct Case {
        std::int64_t bones, left;
    };
    const Case cases[] = {{11, 6},          {10, 5}, {1, 1}, {0, 0}, {kMax, kMax / 2 + 1},
                          {kMin, kMin / 2}, {-3, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bones);
        HeroWorld w(numbers(3, 40, 100, c.bones));
        Player& hero = w.hero();
        hero._death();
        EXPECT_TRUE(hero.isDeath);
        EXPECT_EQ(w.record().bone_point, c.left);
        EXPECT_EQ(hero.clip(), "Death");
        hero._death();
        EXPECT_EQ(w.record().bone_point, c.left) << "a second death does nothing";
        EXPECT_TRUE(w.el<platform::Timer>("Things/Player/CommonTimer")->is_stopped());
        EXPECT_TRUE(w.el<platform::Timer>("Things/Player/AttackTimer")->is_stopped());
        hero._set_params();
        EXPECT_TRUE(w.el<platform::Timer>("Things/Player/AttackTimer")->is_stopped());
        w.step_seconds(1.95);
        EXPECT_EQ(w.screen_name(), "World_Jungle");
        EXPECT_EQ(w.record().age, 3) << "no more ticks";
        EXPECT_EQ(w.audio().count("Sound_GameOver"), 0u);
        w.step_seconds(0.1);
        EXPECT_EQ(w.screen_name(), "GameOver");
        EXPECT_GE(w.audio().count("Sound_GameOver"), 1u);
        w.step_seconds(2.3);  // the game-over screen's 2.4 s, from the switch at 2 s
        EXPECT_EQ(w.screen_name(), "GameOver");
        w.step_seconds(0.1);
        EXPECT_EQ(w.screen_name(), "World_Home");
        EXPECT_EQ(w.record().hp, 100);
        EXPECT_EQ(w.record().bone_point, c.left);
    }
}

// A record saved with no hit points left (during the death wait, or crafted) starts a living
// hero with its full hit points, in memory only.
TEST(HeroLife, ARecordWithNoHitPointsLeftStartsWithFullHitPoints) {
    struct Case {
        std::int64_t hp, hp_at_start;
    };
    for (const Case c : {Case{0, 100}, Case{-5, 100}, Case{kMin, 100}, Case{1, 1}}) {
        SCOPED_TRACE(c.hp);
        const std::string save = numbers(2, c.hp, 100, 10);
        HeroWorld w(save);
        EXPECT_EQ(w.record().hp, c.hp_at_start);
        EXPECT_FALSE(w.hero().isDeath);
        w.step();
        EXPECT_EQ(w.save_file(), save) << "not saved";
    }
}

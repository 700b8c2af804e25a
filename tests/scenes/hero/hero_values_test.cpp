// The hero's combat values: the base values with the worn skull's and the wielded weapon's
// bonuses, the reach, the attack timer's period and the pictures worn, from a record as the
// file gives it; and what the equipment operations change.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/clip_player.h"
#include "platform/physics/area.h"
#include "platform/render/sprite.h"
#include "tests/scenes/hero/hero_world.h"

using bonewild::testing::HeroWorld;

namespace {

std::string record(const std::string& skull, const std::string& item) {
    return R"({"equip_skull": ")" + skull + R"(", "equip_item": ")" + item +
           R"(", "items": [{"name": ")" + item + R"(", "hp": 50, "max_hp": 50}]})";
}

std::string texture(HeroWorld& w, const std::string& layer) {
    return w.el<platform::Sprite>("Things/Player/Sprite/" + layer)->texture();
}

}  // namespace

TEST(HeroValues, SkullAndWeaponAddToAFreshBase) {
    struct Case {
        const char* skull;
        const char* item;
        std::int64_t attack;
        double period, speed, radius;
        const char* skull_picture;
        const char* item_picture;
    };
    const Case cases[] = {
        {"", "", 3, 1.0, 58, 10, "", ""},
        {"Skull_Metal", "Item_Rifle_1_2", 27, 0.1, 88, 85, "skull_metal", "item_rifle"},
        // The collapse skull slows the attack down.
        {"Skull_Collapse", "Item_MagicWand_959_12", 393, 4.2, 38, 98, "skull_collapse",
         "item_magic_wand"},
        // The shortest period the tables allow.
        {"Skull_Metal", "Item_Gatling_3_4", 10, 0.1, 88, 100, "skull_metal", "item_gatling"},
        // The sword reaches 32 px and is a missile weapon.
        {"", "Item_Sword_1_1", 41, 1.0, 58, 32, "", "item_sword"},
        {"Skull_King", "Item_Club_1_1", 22, 0.9, 104, 12, "skull_king", "item_club"},
        // A crafted record naming two skulls gets both, and a period below 0 becomes 0.1.
        {"Skull_Metal+Skull_Devil", "Item_Rifle_1_2", 36, 0.1, 120, 85, "skull_devil",
         "item_rifle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.skull) + " with " + c.item);
        HeroWorld w(record(c.skull, c.item));
        bonewild::Player& hero = w.hero();
        EXPECT_EQ(hero.params.attack, c.attack);
        EXPECT_NEAR(hero.params.attack_speed, c.period, 1e-9);
        EXPECT_GT(hero.params.attack_speed, 0.0);
        EXPECT_EQ(hero.params.speed, c.speed);
        EXPECT_EQ(hero.attack_radius(), c.radius);
        EXPECT_EQ(w.el<platform::Area>("Things/Player/AttackArea")->shape().radius, c.radius);
        auto* attack_timer = w.el<platform::Timer>("Things/Player/AttackTimer");
        EXPECT_NEAR(attack_timer->wait_time(), c.period, 1e-9);
        EXPECT_FALSE(attack_timer->is_stopped());
        auto picture = [](const char* word) {
            return *word ? std::string("textures/player/") + word + ".png" : std::string();
        };
        EXPECT_EQ(texture(w, "Skull"), picture(c.skull_picture));
        EXPECT_EQ(texture(w, "Item"), picture(c.item_picture));
        // The strike is shortened for quick weapons, so that it ends before the next.
        w.spawn("Mob_Pig", {12, 0});
        w.step(2);
        hero._on_AttackTimer_timeout();
        auto* clips = w.el<platform::ClipPlayer>("Things/Player/AnimationPlayer");
        EXPECT_EQ(clips->current(), "Attack");
        EXPECT_NEAR(clips->clip("Attack")->length, std::min(0.3, 0.8 * c.period), 1e-9);
    }
}

TEST(HeroValues, RecomputingRestartsTheAttackTimerFromItsFullPeriod) {
    HeroWorld w(record("Skull_Collapse", "Item_Pistol_1_1"));
    auto* timer = w.el<platform::Timer>("Things/Player/AttackTimer");
    EXPECT_NEAR(timer->wait_time(), 2.8, 1e-9);
    w.step_seconds(1.0);
    EXPECT_LT(timer->time_left(), 2.0);
    w.hero()._set_params();
    EXPECT_NEAR(timer->time_left(), 2.8, 1e-9);
}

TEST(HeroValues, EquipmentChangesPicturesAndValues) {
    HeroWorld w(record("Skull_Kong", "Item_Axe_7_7"));
    bonewild::Player& hero = w.hero();
    auto& d = w.record();
    EXPECT_EQ(hero.params.attack, 3 + 4 + 32);

    hero._unequip_skull();
    EXPECT_EQ(d.equip_skull, "");
    EXPECT_EQ(texture(w, "Skull"), "");
    EXPECT_EQ(hero.params.attack, 3 + 32);
    EXPECT_EQ(hero.params.speed, 58);

    d.equip_skull = "Skull_Wolf";
    hero._equip_skull();
    EXPECT_EQ(texture(w, "Skull"), "textures/player/skull_wolf.png");
    EXPECT_EQ(hero.params.speed, 58 + 25);

    hero._unequip_item();
    EXPECT_EQ(d.equip_item, "");
    EXPECT_EQ(texture(w, "Item"), "");
    EXPECT_EQ(hero.attack_radius(), 10);
    EXPECT_EQ(hero.params.attack, 3 + 4);
    EXPECT_NEAR(hero.params.attack_speed, 0.9, 1e-9);

    d.equip_item = "Item_Knife_1_1";
    hero._equip_item();
    EXPECT_EQ(texture(w, "Item"), "textures/player/item_knife.png");
    EXPECT_EQ(hero.params.attack, 3 + 4 + 5);
    EXPECT_NEAR(hero.params.attack_speed, 0.7, 1e-9);
    EXPECT_EQ(hero.attack_radius(), 10);
}

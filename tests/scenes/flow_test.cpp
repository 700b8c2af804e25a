// The whole loop of play, as a player walks it: title → home world → gate → home screen (the
// shop on the way) → map → the jungle → death → game over → home world, checking the record at
// every step.
#include "tests/scenes/screen_driver.h"

#include "globals/global_item_param.h"
#include "scenes/GameOver.h"
#include "scenes/HUD.h"
#include "scenes/Player.h"
#include "scenes/Things.h"
#include "scenes/kit/fighter.h"
#include "scenes/worlds/World.h"

using bonewild::testing::ScreenDriver;

namespace {

struct Flow : ScreenDriver {
    explicit Flow(const std::string& save) : ScreenDriver(false) {
        dir.write(bonewild::GlobalData::kFileName, save);
        build();
        start();
    }
    bonewild::World& world() { return dynamic_cast<bonewild::World&>(*screen()); }
    platform::Node& hero() { return *world().things().find("Player"); }
    // Touches the screen where the world point shows now: the hero walks there.
    void walk_to(platform::Vec2 at) {
        const platform::Vec2 p = ctx->views().current()->world_to_screen(at);
        ASSERT_TRUE(p.x >= 0 && p.x < 640 && p.y >= 0 && p.y < 360) << p.x << ", " << p.y;
        touch(p.x, p.y);
    }
    // Steps until the gate popup opens, for at most `seconds`.
    bool reach_gate(double seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (shown("HUD/GatePopup")) return true;
            step();
        }
        return shown("HUD/GatePopup");
    }
};

}  // namespace

TEST(WholeFlow, TitleHomeWorldGateHomeShopMapJungleDeathGameOverAndHomeAgain) {
    const std::string save = R"({"lv": 2, "hp": 60, "bone_point": 12, "kept": true})";
    Flow g(save);
    ASSERT_EQ(g.screen_name(), "Start");
    g.press("Start");
    ASSERT_EQ(g.screen_name(), "World_Home");
    g.step_seconds(bonewild::HUD::kWorldNameSeconds);

    // To the house: the gate lies before its door, above the hero.
    const auto house = g.world().things().find("Building_HomeHouse_1")->position();
    g.walk_to({house.x, house.y - 20});
    ASSERT_TRUE(g.reach_gate(6));
    EXPECT_TRUE(g.tree().paused());
    g.press("HUD/GatePopup/Btn_Ok");
    ASSERT_EQ(g.screen_name(), "Home");
    EXPECT_EQ(g.record().hp, 100) << "healed at home";
    EXPECT_EQ(g.record().bone_point, 12);

    // A club on the way.
    g.press("Shop");
    g.press("ShopPopup/Item_Club");
    g.press("BuyItemPopup/Btn_Ok");
    EXPECT_EQ(g.record().bone_point, 12 - bonewild::GlobalItemParam::PRICE_CLUB);
    ASSERT_EQ(g.record().items.size(), 1u);
    g.press("ShopPopup/Btn_Close");

    g.press("Adventure");
    g.press("ConfirmPopup/Btn_Ok");
    ASSERT_EQ(g.screen_name(), "Adventure");
    g.press("Btn_World_Jungle");
    g.press("Panel/Btn_Go");
    ASSERT_EQ(g.screen_name(), "World_Jungle");
    EXPECT_EQ(g.record().bone_point, 7 - 3);
    EXPECT_EQ(g.record().items.size(), 1u);

    // The hero falls: half its bones go, and two seconds later the game is over.
    g.record().hp = 0;
    dynamic_cast<bonewild::Fighter&>(g.hero())._death();
    EXPECT_EQ(g.record().bone_point, 2);
    g.step_seconds(bonewild::Player::kDeathWait + 0.1);
    ASSERT_EQ(g.screen_name(), "GameOver");
    EXPECT_EQ(g.record().hp, 0);
    g.step_seconds(bonewild::GameOver::kWait + 0.1);
    ASSERT_EQ(g.screen_name(), "World_Home");
    EXPECT_EQ(g.record().hp, g.record().max_hp);
    EXPECT_EQ(g.record().bone_point, 2);

    // No save moment came on the way: the file is as it was.
    EXPECT_EQ(g.save_file(), save);
    EXPECT_EQ(g.ctx->data().writes(), 0u);
}

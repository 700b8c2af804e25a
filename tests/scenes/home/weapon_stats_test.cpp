// Each weapon's numbers beside its picture: the shop's fourteen slots and the panel's worn
// weapon show the bonus row's attack and attack period, its reach and a new piece's uses, and a
// locked slot names the level it opens at.
#include "tests/scenes/home/home_screen.h"

#include "globals/global_item_param.h"
#include "globals/hero_bonuses.h"
#include "scenes/ItemAndEquip.h"
#include "scenes/devtools/menu_script.h"

using bonewild::GlobalItemParam;
using bonewild::kWeaponBonuses;
using bonewild::testing::HomeScreen;

namespace {

nlohmann::json stats_of(const bonewild::WeaponBonus& row) {
    return {{"attack", row.attack},
            {"period", row.attack_speed == static_cast<std::int64_t>(row.attack_speed)
                           ? nlohmann::json(static_cast<std::int64_t>(row.attack_speed))
                           : nlohmann::json(row.attack_speed)},
            {"reach", static_cast<std::int64_t>(row.radius)},
            {"uses", row.kind->hp}};
}

}  // namespace

// At each level, every slot's numbers are its table rows'; the locked ones (and only they)
// name their level, the club never (not even for a broken file's level below 1).
TEST(WeaponStats, TheShopShowsEachKindsRowsAndALockedKindItsLevel) {
    for (const std::int64_t lv : {-3, 1, 20, 56}) {
        HomeScreen g("{\"lv\": " + std::to_string(lv) + "}");
        g.press("Shop");
        const nlohmann::json shop = bonewild::menu_dump(*g.screen())["home"]["shop"];
        ASSERT_EQ(shop.size(), kWeaponBonuses.size());
        for (std::size_t i = 0; i < kWeaponBonuses.size(); ++i) {
            const auto& kind = GlobalItemParam::catalogue()[i];
            const std::string what =
                std::string(kind.type_name) + " at level " + std::to_string(lv);
            EXPECT_EQ(shop[i]["type"], kind.type_name);
            EXPECT_EQ(shop[i]["stats"], stats_of(kWeaponBonuses[i])) << what;
            const bool locked = kind.type_name != "Item_Club" && lv < kind.lv;
            EXPECT_EQ(shop[i]["locked"], locked) << what;
            EXPECT_EQ(shop[i]["opens_at"], locked ? nlohmann::json(kind.lv) : nullptr) << what;
        }
    }
}

// A bonus reads as added: its sign shows, and no change shows as 0.
TEST(WeaponStats, ABonusShowsItsSign) {
    HomeScreen g;
    g.press("Shop");
    struct Case {
        const char* path;
        const char* text;
    };
    const Case cases[] = {
        {"ShopPopup/Item_Club/Stats/Attack", "+2"},
        {"ShopPopup/Item_Club/Stats/Period", "-0.1"},
        {"ShopPopup/Item_BowAndArrow/Stats/Period", "+1.2"},
        {"ShopPopup/Item_Sword/Stats/Period", "0"},
        {"ShopPopup/Item_Rifle/Stats/Uses", "1900"},
        {"ShopPopup/Item_Cosmos/Stats/Reach", "108"},
        {"ShopPopup/Item_Cosmos/LockLv/Num", "56"},
    };
    for (const Case& c : cases) EXPECT_EQ(g.text(c.path), c.text) << c.path;
    EXPECT_EQ(g.key("ShopPopup/Item_Club/Stats/AttackUnit"), "WEAPON_STAT_ATTACK");
    EXPECT_FALSE(g.shown("ShopPopup/Item_Club/LockLv"));
}

// The panel shows the worn weapon's numbers under its picture, follows a change of weapon and
// hides them once it is taken off.
TEST(WeaponStats, ThePanelShowsTheWornWeaponsNumbers) {
    HomeScreen g(R"({"items": [{"name": "Item_Club_1_1", "hp": 9, "max_hp": 280},
                               {"name": "Item_Katana_1_2", "hp": 540, "max_hp": 540}],
                     "equip_item": "Item_Club_1_1"})");
    bonewild::ItemAndEquip& panel = *g.home().panel();
    EXPECT_EQ(panel.shown_item_stats(), stats_of(kWeaponBonuses[0]));
    g.press("ItemAndEquip/Item_Katana");
    EXPECT_EQ(panel.shown_item_stats(), stats_of(kWeaponBonuses[9]));
    g.press("ItemAndEquip/Item_Katana");
    EXPECT_EQ(g.record().equip_item, "");
    EXPECT_EQ(panel.shown_item_stats(), nullptr);
    EXPECT_FALSE(g.shown("ItemAndEquip/ItemStats"));
}

// The shop on the home screen: level gates, prices, the buy popup and the purchase.
#include "tests/scenes/home/home_screen.h"

#include "globals/global_item_param.h"
#include "scenes/devtools/menu_script.h"

using bonewild::GlobalItemParam;
using bonewild::Shop;
using bonewild::testing::HomeScreen;

namespace {

std::string save_with(std::int64_t lv, std::int64_t bones) {
    return "{\"lv\": " + std::to_string(lv) + ", \"bone_point\": " + std::to_string(bones) + "}";
}

const GlobalItemParam::Kind& kind(std::string_view type) {
    return *GlobalItemParam::kind_of(type);
}

}  // namespace

// The gate and the price, by touches: (level, bones, kind) → bought or not, bones left.
TEST(Shop, TheLevelGatesAKindAndTheBonesDecideTheBuy) {
    struct Case {
        std::int64_t lv, bones;
        const char* type;
        bool opens, buys;
        std::int64_t bones_left;
    };
    const Case cases[] = {
        {4, 16, "Item_Knife", false, false, 16},  // below the knife's level 5
        {5, 16, "Item_Knife", true, true, 0},     // exactly the level and the price
        {5, 15, "Item_Knife", true, false, 15},   // one bone short
        {1, 5, "Item_Club", true, true, 0},       // the club at any level
        {-3, 5, "Item_Club", true, true, 0},      // even a broken file's
        {1, 4, "Item_Club", true, false, 4},
        {56, 800, "Item_Cosmos", true, true, 0},
        {55, 9000, "Item_Cosmos", false, false, 9000},
    };
    // One game for every case: each starts the home screen anew on the case's record.
    HomeScreen g;
    for (const Case& c : cases) {
        const std::string what = std::string(c.type) + " at level " + std::to_string(c.lv) +
                                 " with " + std::to_string(c.bones);
        g.record().lv = c.lv;
        g.record().bone_point = c.bones;
        g.record().items.clear();
        g.tree().change_screen("Home");
        g.step();
        g.press("Shop");
        const auto clicks = g.audio().count("Sound_Click_1");
        g.press(std::string("ShopPopup/") + c.type);
        EXPECT_EQ(g.shown("BuyItemPopup"), c.opens) << what;
        EXPECT_EQ(g.audio().count("Sound_Click_1"), clicks + (c.opens ? 1 : 0)) << what;
        if (!c.opens) continue;
        const auto started = g.audio().started().size();
        g.press("BuyItemPopup/Btn_Ok");
        EXPECT_EQ(g.record().bone_point, c.bones_left) << what;
        EXPECT_EQ(g.record().items.size(), c.buys ? 1u : 0u) << what;
        if (c.buys) {
            const auto& piece = g.record().items.back();
            EXPECT_EQ(piece.name.rfind(std::string(c.type) + "_", 0), 0u) << piece.name;
            EXPECT_EQ(piece.hp, kind(c.type).hp) << what;
            EXPECT_EQ(piece.max_hp, kind(c.type).hp) << what;
        } else {
            EXPECT_EQ(g.audio().started().size(), started) << "a refused OK is silent: " << what;
            EXPECT_TRUE(g.shown("BuyItemPopup")) << what;
        }
    }
}

// A knife costs its price and lasts its uses.
TEST(Shop, AKnifeBoughtAtLevelFiveWithSixteenBonesLeavesNoneAndLastsTwoHundredForty) {
    HomeScreen g(save_with(5, 16));
    g.press("Shop");
    g.press("ShopPopup/Item_Knife");
    g.press("BuyItemPopup/Btn_Ok");
    EXPECT_EQ(g.record().bone_point, 0);
    ASSERT_EQ(g.record().items.size(), 1u);
    EXPECT_EQ(g.record().items[0].hp, 240);
    EXPECT_EQ(g.record().items[0].max_hp, 240);
}

// At level 27 the rifle (23) and everything before it are open, the shotgun (28) onwards
// locked; the prices are the catalogue's.
TEST(Shop, ThePicturesShowWhichKindsTheLevelOpens) {
    HomeScreen g(save_with(27, 0));
    g.press("Shop");
    for (const auto& k : GlobalItemParam::catalogue()) {
        const std::string slot = "ShopPopup/" + std::string(k.type_name);
        EXPECT_EQ(g.text(slot + "/Price"), std::to_string(k.price)) << k.type_name;
        const bool locked = k.lv > 27;
        EXPECT_EQ(g.el<platform::Picture>(slot + "/Icon")->picture(),
                  locked ? Shop::locked_picture(k) : Shop::open_picture(k))
            << k.type_name;
        const auto clicks = g.audio().count("Sound_Click_1");
        g.press(slot);
        EXPECT_EQ(g.shown("BuyItemPopup"), !locked) << k.type_name;
        EXPECT_EQ(g.audio().count("Sound_Click_1"), clicks + (locked ? 0 : 1)) << k.type_name;
        if (!locked) g.press("BuyItemPopup/Btn_Cancel");
    }
    EXPECT_EQ(g.el<platform::Picture>("ShopPopup/Item_Club/Icon")->picture(),
              "textures/homes/shop_club.png");
}

// The buy popup names the kind and says whether the bones suffice: short, its line is red
// and OK grey; enough, both white again.
TEST(Shop, TheBuyPopupShowsTheKindAndWhetherTheBonesSuffice) {
    HomeScreen g(save_with(99, 30));
    g.press("Shop");
    for (const auto& k : GlobalItemParam::catalogue()) {
        g.home()._open_buy_item(std::string(k.type_name));
        EXPECT_EQ(g.shop().buy_item_type, k.type_name);
        EXPECT_EQ(g.el<platform::Picture>("BuyItemPopup/ItemIcon")->picture(),
                  Shop::open_picture(k));
        EXPECT_EQ(g.key("BuyItemPopup/ItemName"), Shop::overview_key(k, "NAME"));
        EXPECT_EQ(g.key("BuyItemPopup/ItemDesc"), Shop::overview_key(k, "DESC"));
        EXPECT_EQ(g.text("BuyItemPopup/Btn_Ok/Price"), std::to_string(k.price));
        const bool enough = k.price <= 30;
        EXPECT_EQ(g.shop().isBuyable, enough) << k.type_name;
        EXPECT_EQ(g.key("BuyItemPopup/Desc"),
                  enough ? "HOME_BUY_ITEM_DESC" : "HOME_BUY_ITEM_DESC_NO_BUY");
        const platform::Tint red{1.0, 0.1, 0.1, 1.0}, grey{0.5, 0.5, 0.5, 1.0};
        EXPECT_EQ(g.el("BuyItemPopup/Desc")->modulate(), enough ? platform::Tint::white() : red);
        EXPECT_EQ(g.el("BuyItemPopup/Btn_Ok")->modulate(), enough ? platform::Tint::white() : grey);
        g.home()._close_buy_item();
        EXPECT_EQ(g.shop().buy_item_type, std::nullopt);
    }
    EXPECT_EQ(Shop::overview_key(kind("Item_BowAndArrow"), "NAME"),
              "HOME_BUY_ITEM_OVERVIEW_BOW_AND_ARROW_NAME");
}

// The purchase in its order: the coin, the bones and their counter, a newly named piece at
// the end of the list, the popup closed over the open shop, the toast. Nothing is written
// until the next save moment, which then carries the piece.
TEST(Shop, APurchaseAppendsANewPieceClosesThePopupAndWritesNothing) {
    HomeScreen g(R"({"lv": 6, "bone_point": 40, "items": [{"name": "Item_Club_1_2", "hp": 7,
        "max_hp": 280}], "mystery": "kept"})");
    g.press("Shop");
    g.press("ShopPopup/Item_Club");
    g.press("BuyItemPopup/Btn_Ok");
    EXPECT_EQ(g.audio().count("Sound_Coin"), 1u);
    EXPECT_EQ(g.record().bone_point, 35);
    EXPECT_EQ(g.top().point_label().text(), "35");
    g.press("ShopPopup/Item_Club");
    g.press("BuyItemPopup/Btn_Ok");
    const auto& items = g.record().items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].name, "Item_Club_1_2") << "older pieces stay ahead";
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(items[i].name.rfind("Item_Club_", 0), 0u) << items[i].name;
        EXPECT_EQ(items[i].hp, 280);
        EXPECT_EQ(items[i].max_hp, 280);
    }
    EXPECT_NE(items[1].name, items[2].name);
    EXPECT_FALSE(g.shown("BuyItemPopup"));
    EXPECT_FALSE(g.shown("BuyItemBg"));
    EXPECT_EQ(g.shop().buy_item_type, std::nullopt);
    EXPECT_TRUE(g.shown("ShopPopup"));
    EXPECT_EQ(g.home().toast(), "HOME_RESULT_BOUGHT_ITEM");
    g.step_seconds(3);
    EXPECT_EQ(g.writes(), 0u);
    EXPECT_EQ(g.saved()["bone_point"], 40);

    g.press("ShopBg");
    g.press("Save");
    g.press("ConfirmPopup/Btn_Ok");
    const auto file = g.saved();
    EXPECT_EQ(file["bone_point"], 30);
    EXPECT_EQ(file["items"].size(), 3u);
    EXPECT_EQ(file["items"][2]["name"], items[2].name);
    EXPECT_EQ(file["mystery"], "kept");
}

// The shop always lets the player out: its dim area and its close button close it; a touch
// on the shop itself does not.
TEST(Shop, TheDimAreaOrTheCloseButtonClosesTheShop) {
    HomeScreen g;
    g.press("Shop");
    g.press("ShopPopup");
    EXPECT_TRUE(g.shown("ShopPopup"));
    g.press("ShopBg");
    EXPECT_FALSE(g.shown("ShopPopup"));
    EXPECT_FALSE(g.shown("ShopBg"));
    g.press("Shop");
    const auto clicks = g.audio().count("Sound_Click_1");
    g.press("ShopPopup/Btn_Close");
    EXPECT_FALSE(g.shown("ShopPopup"));
    EXPECT_FALSE(g.shown("ShopBg"));
    EXPECT_EQ(g.audio().count("Sound_Click_1"), clicks + 1);
    EXPECT_EQ(g.screen_name(), "Home");
}

// Cancel clicks and closes the buy popup; its dim area closes it silently; the shop stays.
TEST(Shop, CancelOrTheDimAreaClosesTheBuyPopupAndForgetsTheKind) {
    for (const char* close : {"BuyItemPopup/Btn_Cancel", "BuyItemBg"}) {
        HomeScreen g(save_with(1, 100));
        g.press("Shop");
        g.press("ShopPopup/Item_Club");
        const auto clicks = g.audio().count("Sound_Click_1");
        g.press(close);
        EXPECT_FALSE(g.shown("BuyItemPopup")) << close;
        EXPECT_FALSE(g.shown("BuyItemBg")) << close;
        EXPECT_EQ(g.shop().buy_item_type, std::nullopt) << close;
        EXPECT_TRUE(g.shown("ShopPopup")) << close;
        EXPECT_EQ(g.audio().count("Sound_Click_1"),
                  clicks + (std::string(close) == "BuyItemBg" ? 0 : 1))
            << close;
        EXPECT_EQ(g.record().bone_point, 100) << close;
        EXPECT_TRUE(g.record().items.empty()) << close;
    }
}

// Two touches of OK heard in one frame buy one piece: the popup closes with the first.
TEST(Shop, TwoOkPressesInOneFrameBuyOnce) {
    HomeScreen g(save_with(1, 100));
    g.press("Shop");
    g.press("ShopPopup/Item_Club");
    const auto at = platform::touch_point(*g.el("BuyItemPopup/Btn_Ok"));
    ASSERT_TRUE(at);
    for (int i = 0; i < 2; ++i) g.tree().push_input({platform::InputEvent::Kind::TouchPress, *at});
    g.step();
    EXPECT_EQ(g.record().bone_point, 95);
    EXPECT_EQ(g.record().items.size(), 1u);
    EXPECT_EQ(g.audio().count("Sound_Coin"), 1u);
    // Nor does an OK that reaches the shop after its purchase, in the same frame.
    g.home()._open_buy_item("Item_Club");
    g.shop().buy();
    g.shop().buy();
    EXPECT_EQ(g.record().bone_point, 90);
    EXPECT_EQ(g.record().items.size(), 2u);
}

// The home screen's panel: a kind with no pieces leads to the shop, a purchase shows in the
// panel at once, and a piece can be put on at home (in the record only, no file written).
TEST(Shop, ThePanelAtHomeLeadsToTheShopAndShowsWhatWasBought) {
    HomeScreen g(save_with(1, 12));
    const auto panel = [&g] { return bonewild::menu_dump(*g.screen())["home"]["panel"]; };
    EXPECT_FALSE(panel()["items"].contains("Item_Club")) << "no pieces yet";
    g.press("ItemAndEquip/Item_Club");
    ASSERT_TRUE(g.shown("ShopPopup"));
    g.press("ShopPopup/Item_Club");
    g.press("BuyItemPopup/Btn_Ok");
    ASSERT_EQ(g.record().items.size(), 1u);
    EXPECT_EQ(panel()["items"]["Item_Club"]["cnt"], 1);
    const auto writes = g.writes();
    g.press("ShopBg");
    g.press("ItemAndEquip/Item_Club");
    EXPECT_EQ(g.record().equip_item, g.record().items[0].name);
    EXPECT_EQ(panel()["item"], "Item_Club");
    g.step();
    EXPECT_EQ(g.writes(), writes);
}

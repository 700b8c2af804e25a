// The item and equipment panel, in a world's overlay and on a holder of the test's own (as the
// home screen holds it): what it shows of the record, the tap rules, its rebuild moments, that
// wearing is not saved, and that nothing under the open overlay hears a touch.
#include <gtest/gtest.h>

#include <functional>

#include "globals/hero_bonuses.h"
#include "scenes/Player.h"
#include "scenes/Things.h"
#include "tests/scenes/hud/equip_world.h"

using bonewild::ItemAndEquip;
using bonewild::testing::EquipWorld;
using bonewild::testing::PanelHost;
using nlohmann::json;

namespace {

// Two clubs bought in turn (the older one worn down) and a knife; two skulls won.
const char* kTwoClubsAndAKnife = R"({"lv": 20, "skulls": ["Skull_Rabbit", "Skull_Cat"],
    "items": [{"name": "Item_Club_1_1", "hp": 100, "max_hp": 280},
              {"name": "Item_Knife_1_2", "hp": 240, "max_hp": 240},
              {"name": "Item_Club_1_3", "hp": 280, "max_hp": 280}]})";

std::string with_worn(const std::string& skull, const std::string& item) {
    std::string save = kTwoClubsAndAKnife;
    save.insert(1, "\"equip_skull\": \"" + skull + "\", \"equip_item\": \"" + item + "\", ");
    return save;
}

const json kShownAtStart = json::parse(R"({"skull": "Skull_Cat", "item": "Item_Club",
    "skulls": ["Skull_Rabbit", "Skull_Cat"],
    "items": {"Item_Club": {"cnt": 2, "hp": 100, "max_hp": 280},
              "Item_Knife": {"cnt": 1, "hp": 240, "max_hp": 240}}})");

// The tints and pictures behind `shown()`, slot by slot.
void expect_slots_as_at_start(platform::Node& panel) {
    const auto slot = [&panel](const std::string& name) {
        return panel.find_as<platform::Button>(name);
    };
    for (const char* owned : {"Skull_Rabbit", "Skull_Cat"})
        EXPECT_EQ(slot(owned)->modulate(), ItemAndEquip::kOwned) << owned;
    EXPECT_EQ(slot("Skull_Cat")->picture(), "textures/homes/skull_skull_cat.png");
    EXPECT_EQ(slot("Skull_Kong")->modulate(), ItemAndEquip::kUnownedSkull);
    EXPECT_EQ(slot("Skull_Kong")->picture(), "textures/homes/skull_unknown.png");
    EXPECT_EQ(slot("Skull_Cat")->self_modulate(), ItemAndEquip::kWorn);
    EXPECT_EQ(slot("Skull_Rabbit")->self_modulate(), ItemAndEquip::kNotWorn);
    EXPECT_EQ(slot("Skull_Cat")->modulate(), ItemAndEquip::kOwned) << "the highlight is its own";
    EXPECT_EQ(panel.find_as<platform::Picture>("Skull")->picture(),
              "textures/homes/equip_skull_cat.png");
    EXPECT_EQ(slot("Item_Club")->self_modulate(), ItemAndEquip::kWorn);
    EXPECT_EQ(slot("Item_Knife")->self_modulate(), ItemAndEquip::kNotWorn);
    EXPECT_EQ(panel.find_as<platform::Picture>("Item")->picture(), "textures/homes/equip_club.png");
    EXPECT_EQ(slot("Item_Sword")->modulate(), ItemAndEquip::kNoPieces);
    EXPECT_FALSE(panel.find("Item_Sword/Cnt")->visible());
    EXPECT_FALSE(panel.find("Item_Sword/HpBar")->visible());
}

}  // namespace

// The worn club is the younger one; the slot shows the wear of the older, which a tap names.
TEST(EquipPanel, ShowsTheRecordWhereverItIsHeld) {
    const std::string save = with_worn("Skull_Cat", "Item_Club_1_3");
    {
        EquipWorld w(save);
        EXPECT_EQ(w.panel().shown(), kShownAtStart);
        expect_slots_as_at_start(w.panel());
        EXPECT_EQ(w.hero().attack_radius(), bonewild::kWeaponBonuses[0].radius) << "wields it";
        EXPECT_TRUE(w.button_shown()) << "the panel's start-up shows the skull power";
        EXPECT_EQ(w.charge(), 30);
        EXPECT_FALSE(w.shown("HUD/ItemAndEquipBg")) << "hidden until opened";
    }
    PanelHost h(save);
    EXPECT_EQ(h.panel().shown(), kShownAtStart);
    expect_slots_as_at_start(h.panel());
    EXPECT_EQ(h.record().equip_item, "Item_Club_1_3");
}

// A tap on a kind wears its oldest piece; a tap on the worn kind takes it off. Every tap clicks,
// and in a world the hero wields what the record says.
TEST(EquipPanel, ATapOnAKindWearsItsOldestPieceOrTakesTheWornOneOff) {
    struct Step {
        const char* slot;
        const char* worn;    // the record's equip_item after the tap
        json shown;          // the highlighted kind
        std::int64_t bonus;  // the weapon's attack bonus on the hero
    };
    const Step steps[] = {{"Item_Club", "Item_Club_1_1", "Item_Club", 2},
                          {"Item_Club", "", nullptr, 0},
                          {"Item_Knife", "Item_Knife_1_2", "Item_Knife", 5},
                          {"Item_Club", "Item_Club_1_1", "Item_Club", 2}};
    EquipWorld w(kTwoClubsAndAKnife);
    PanelHost h(kTwoClubsAndAKnife);
    const std::int64_t bare = w.hero().params.attack;
    w.open_panel();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.slot);
        const auto world_clicks = w.audio().count("Sound_Click_1");
        const auto host_clicks = h.audio().count("Sound_Click_1");
        w.tap(s.slot);
        h.tap(s.slot);
        EXPECT_EQ(w.record().equip_item, s.worn);
        EXPECT_EQ(h.record().equip_item, s.worn);
        EXPECT_EQ(w.panel().shown()["item"], s.shown);
        EXPECT_EQ(h.panel().shown()["item"], s.shown);
        EXPECT_EQ(w.hero().params.attack, bare + s.bonus);
        EXPECT_EQ(w.audio().count("Sound_Click_1"), world_clicks + 1);
        EXPECT_EQ(h.audio().count("Sound_Click_1"), host_clicks + 1);
        EXPECT_TRUE(w.shown("HUD/ItemAndEquipBg")) << "a tap on the panel keeps it open";
    }
}

TEST(EquipPanel, OnlyAnOwnedSkullTakesATapAndWearingOneRestartsTheCharge) {
    EquipWorld w(kTwoClubsAndAKnife);
    const std::int64_t bare = w.hero().params.attack;
    w.open_panel();
    const auto clicks = w.audio().count("Sound_Click_1");
    w.tap("Skull_Kong");
    EXPECT_EQ(w.audio().count("Sound_Click_1"), clicks) << "no sound";
    EXPECT_EQ(w.record().equip_skull, "");
    EXPECT_EQ(w.panel().shown()["skull"], nullptr);

    w.tap("Skull_Cat");
    EXPECT_EQ(w.audio().count("Sound_Click_1"), clicks + 1);
    EXPECT_EQ(w.record().equip_skull, "Skull_Cat");
    EXPECT_EQ(w.panel().shown()["skull"], "Skull_Cat");
    EXPECT_EQ(w.hero().params.attack, bare + bonewild::kSkullBonuses[2].attack);
    EXPECT_TRUE(w.button_shown());
    EXPECT_EQ(w.count_text(), "30");

    w.close_panel();
    w.step_seconds(5);
    EXPECT_EQ(w.charge(), 25);
    w.open_panel();
    EXPECT_EQ(w.charge(), 25) << "opening the overlay leaves the charge";
    w.tap("Skull_Rabbit");
    EXPECT_EQ(w.panel().shown()["skull"], "Skull_Rabbit");
    EXPECT_EQ(w.el<platform::Picture>(std::string(EquipWorld::kPanel) + "Skull")->picture(),
              "textures/homes/equip_skull_rabbit.png");
    EXPECT_EQ(w.charge(), 30) << "another skull charges from the start";

    w.tap("Skull_Rabbit");
    EXPECT_EQ(w.record().equip_skull, "");
    EXPECT_EQ(w.panel().shown()["skull"], nullptr);
    EXPECT_EQ(w.el<platform::Picture>(std::string(EquipWorld::kPanel) + "Skull")->picture(), "");
    EXPECT_EQ(w.hero().params.attack, bare);
    EXPECT_FALSE(w.button_shown());
    w.close_panel();
    EXPECT_EQ(w.charge(), 30);
}

// The way to the shop is the holder's: the home screen gives one, a world none.
TEST(EquipPanel, AKindWithoutPiecesClicksAndOpensTheShopOnlyWhereThereIsOne) {
    EquipWorld w(kTwoClubsAndAKnife);
    PanelHost shop(kTwoClubsAndAKnife);
    PanelHost no_shop(kTwoClubsAndAKnife, false);
    w.open_panel();
    w.tap("Item_Bazooka");
    shop.tap("Item_Bazooka");
    no_shop.tap("Item_Bazooka");
    EXPECT_EQ(w.audio().count("Sound_Click_1"), 2u) << "the equip button's and the slot's";
    EXPECT_EQ(shop.audio().count("Sound_Click_1"), 1u);
    EXPECT_EQ(no_shop.audio().count("Sound_Click_1"), 1u);
    EXPECT_EQ(shop.shop_visits, 1);
    EXPECT_EQ(no_shop.shop_visits, 0);
    EXPECT_FALSE(w.panel().shop_reachable());
    EXPECT_TRUE(w.shown("HUD/ItemAndEquipBg"));
    EXPECT_EQ(w.record().equip_item, "");
}

// A piece that broke since the last opening is gone at the next one, and nothing is worn.
TEST(EquipPanel, EachOpeningShowsTheWeaponsAsTheyAreNow) {
    for (const bool second_club : {true, false}) {
        SCOPED_TRACE(second_club ? "another club left" : "the only club");
        std::string items = R"([{"name": "Item_Club_1_1", "hp": 1, "max_hp": 280})";
        if (second_club) items += R"(, {"name": "Item_Club_1_2", "hp": 280, "max_hp": 280})";
        EquipWorld w(R"({"equip_item": "Item_Club_1_1", "items": )" + items + "]}");
        for (const auto& thing : w.things().children())
            if (thing->name() != "Player" && thing->position().distance_to(w.hero_at()) < 150)
                thing->queue_free();
        w.spawn("Mob_Pig", {10, 0});
        w.step(2);
        w.hero()._on_AttackTimer_timeout();
        ASSERT_EQ(w.record().equip_item, "") << "it broke";
        EXPECT_EQ(w.panel().shown()["item"], "Item_Club") << "not redrawn while closed";
        w.open_panel();
        const json shown = w.panel().shown();
        EXPECT_EQ(shown["item"], nullptr);
        EXPECT_EQ(w.el<platform::Picture>(std::string(EquipWorld::kPanel) + "Item")->picture(), "");
        if (second_club)
            EXPECT_EQ(shown["items"]["Item_Club"], json::parse(R"({"cnt": 1, "hp": 280,
                "max_hp": 280})"));
        else
            EXPECT_EQ(shown["items"], json::object());
    }
}

// A king's skull is drawn when the king asks, open or not; an opening does not redraw skulls.
// On the home screen a purchase turns a dark kind to full colour with one full piece.
TEST(EquipPanel, AWonSkullAndAPurchaseShowWhenTheirHolderAsks) {
    EquipWorld w;
    w.record().skulls.push_back("Skull_Gold");
    w.open_panel();
    EXPECT_EQ(w.panel().shown()["skulls"], json::array());
    w.close_panel();
    w.hud().item_and_equip()._set_skulls();
    EXPECT_EQ(w.panel().shown()["skulls"], json::array({"Skull_Gold"}));

    PanelHost h;
    EXPECT_EQ(h.panel().shown()["items"], json::object());
    h.record().items.push_back({"Item_Bazooka_1_1", 360, 360});
    h.panel()._set_items();
    EXPECT_EQ(h.panel().shown()["items"],
              json::parse(R"({"Item_Bazooka": {"cnt": 1, "hp": 360, "max_hp": 360}})"));
    EXPECT_EQ(h.el<platform::Button>("ItemAndEquip/Item_Bazooka")->modulate(),
              ItemAndEquip::kOwned);
}

// The record changes in memory only; the next save moment carries it.
TEST(EquipPanel, WearingReachesTheFileOnlyWithTheNextSaveMoment) {
    EquipWorld w(kTwoClubsAndAKnife);
    const auto writes = w.ctx->data().writes();
    w.open_panel();
    w.tap("Skull_Cat");
    w.tap("Item_Knife");
    w.close_panel();
    w.step();
    EXPECT_EQ(w.ctx->data().writes(), writes);
    w.hud()._get_bone(1);
    w.step();
    const json saved = json::parse(w.save_file());
    EXPECT_EQ(saved["equip_skull"], "Skull_Cat");
    EXPECT_EQ(saved["equip_item"], "Item_Knife_1_2");
}

// The overlay's dim area comes after the skull power in the tree: a charged button under the
// open panel hears nothing.
TEST(EquipPanel, NothingUnderTheOpenOverlayHearsATouch) {
    EquipWorld w(with_worn("Skull_Cat", ""));
    w.step_seconds(30);
    ASSERT_TRUE(w.light_shown());
    const platform::Rect r = w.el("HUD/BottomRightHUD/SkullPowerBtn")->global_rect();
    const platform::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    w.open_panel();
    auto* heard = platform::control_at(w.tree().root(), centre);
    EXPECT_TRUE(heard == w.el("HUD/ItemAndEquipBg") || heard == &w.panel());
    w.touch(centre.x, centre.y);
    EXPECT_EQ(w.shots("koban"), 0u);
    EXPECT_LE(w.charge(), 0);
}

// The lists hold the pieces' names: a purchase that moves `items` elsewhere in memory, or a
// broken piece erased from it, leaves them naming what the slots showed until the next rebuild,
// and a piece gone since then is never worn.
TEST(EquipPanelMends, ThePieceListsOutliveChangesOfTheItems) {
    PanelHost h(kTwoClubsAndAKnife);
    auto& items = h.record().items;
    const auto room = items.capacity();
    while (items.capacity() == room)
        items.push_back({"Item_Cosmos_9_" + std::to_string(items.size()), 100, 100});
    h.tap("Item_Knife");
    EXPECT_EQ(h.record().equip_item, "Item_Knife_1_2");

    items.erase(items.begin());  // the older club, broken
    h.tap("Item_Club");
    EXPECT_EQ(h.record().equip_item, "") << "neither the gone club nor what took its place";
    EXPECT_EQ(h.panel().shown()["item"], nullptr);

    h.panel()._set_items();
    h.tap("Item_Club");
    EXPECT_EQ(h.record().equip_item, "Item_Club_1_3");
    EXPECT_EQ(h.panel().shown()["items"]["Item_Club"],
              json::parse(R"({"cnt": 1, "hp": 280, "max_hp": 280})"));
}

// A saved worn name that no owned piece has would be a weapon that never wears out (with the
// sword's reach here): the panel wears nothing and clears it, with one log line.
TEST(EquipPanelMends, AWornNameThatNoPieceHasIsNothingWorn) {
    const std::string save = R"({"equip_item": "Item_Sword_9_9",
        "items": [{"name": "Item_Club_1_1", "hp": 5, "max_hp": 280}]})";
    const std::string line = "No owned piece is named 'Item_Sword_9_9'";
    EquipWorld w(save);
    EXPECT_EQ(w.record().equip_item, "");
    EXPECT_EQ(w.hero().attack_radius(), bonewild::kHeroBaseAttackRadius);
    EXPECT_EQ(w.panel().shown()["item"], nullptr);
    w.open_panel();
    w.close_panel();
    w.open_panel();
    EXPECT_EQ(w.log().count(line), 1u);
    EXPECT_EQ(w.record().items.front().hp, 5);

    PanelHost h(save);
    EXPECT_EQ(h.record().equip_item, "");
    EXPECT_EQ(h.log().count(line), 1u);
}

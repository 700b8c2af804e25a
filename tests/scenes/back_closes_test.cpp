// The keyboard's Back on every popup and screen: it closes a popup exactly as the popup's own
// close control or dim area does (what that lifts, forgets and plays), it presses a screen's
// own Back when nothing is open, and the focus passes over controls whose press does nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <vector>

#include "globals/weapon_catalogue.h"
#include "platform/ui/focus.h"
#include "scenes/Adventure.h"
#include "scenes/Home.h"
#include "scenes/Things.h"
#include "scenes/worlds/World.h"
#include "scenes/worlds/Zone.h"
#include "tests/scenes/screen_driver.h"

using bonewild::testing::ScreenDriver;
using platform::Action;

namespace {

struct Game : ScreenDriver {
    explicit Game(const std::string& screen, const std::string& save = "") : ScreenDriver(false) {
        if (!save.empty()) dir.write(bonewild::GlobalData::kFileName, save);
        build();
        start(screen);
        step();
    }
    void key(Action a) {
        tree().push_input(platform::InputEvent::press(a));
        step();
    }
    // The names of the open popups, in tree order.
    std::vector<std::string> open_popups() {
        std::vector<std::string> out;
        std::function<void(platform::Node&)> walk = [&](platform::Node& n) {
            for (const auto& child : n.children()) {
                if (!child->visible()) continue;
                if (auto* p = dynamic_cast<platform::Popup*>(child.get()); p && p->is_open())
                    out.push_back(p->name());
                walk(*child);
            }
        };
        walk(*screen());
        return out;
    }
    // The focused button's path below the screen, "" for none.
    std::string focused() {
        const platform::Button* b = ctx->focus()->focused();
        if (!b) return "";
        std::string path = b->name();
        for (const platform::Node* p = b->parent(); p && p != screen(); p = p->parent())
            path = p->name() + "/" + path;
        return path;
    }
};

// What a close leaves behind: which popups show, the pause, what the owner remembers of the
// popup, the sounds played, the screen.
struct After {
    std::vector<std::string> open;
    bool paused;
    std::string owner;
    std::vector<std::string> sounds;
    std::string screen;
    bool operator==(const After&) const = default;
};

std::ostream& operator<<(std::ostream& os, const After& a) {
    os << a.screen << " open:";
    for (const auto& p : a.open) os << ' ' << p;
    os << " paused:" << a.paused << " owner:'" << a.owner << "' sounds:";
    for (const auto& s : a.sounds) os << ' ' << s;
    return os;
}

std::string opt(const std::optional<std::string>& s) {
    return s ? *s : "(none)";
}

struct PopupCase {
    const char* what;
    const char* screen;
    std::function<void(Game&)> open;
    const char* popup;  // its path below the screen
    const char* close;  // its own close control or dim area
    std::function<std::string(Game&)> owner = [](Game&) { return std::string(); };
};

void PrintTo(const PopupCase& c, std::ostream* os) {
    *os << c.what;
}

std::function<void(Game&)> pressing(std::vector<std::string> paths) {
    return [paths](Game& g) {
        for (const auto& p : paths) g.press(p);
    };
}

std::string confirm_type(Game& g) {
    return opt(dynamic_cast<bonewild::Home&>(*g.screen()).confirm_type);
}

const std::vector<PopupCase>& popup_cases() {
    static const std::vector<PopupCase> cases = {
        {"equipment overlay", "World_Jungle", pressing({"HUD/EquipBtn"}), "HUD/ItemAndEquipBg",
         "HUD/ItemAndEquipBg"},
        {"world add-bones", "World_Jungle", pressing({"HUD/TopHUD/AddBoneBtn"}), "HUD/AddBonePopup",
         "HUD/AddBonePopup/Btn_Cancel"},
        {"house gate", "World_Home", [](Game& g) { g.key(Action::Back); }, "HUD/GatePopup",
         "HUD/GatePopup/Btn_Cancel"},
        {"back-home zone", "World_Jungle",
         [](Game& g) {
             auto& world = dynamic_cast<bonewild::World&>(*g.screen());
             world.things().find_as<bonewild::Zone>("Zone_BackHome")->signal_back_home.emit();
             g.step();
         },
         "HUD/GatePopup", "HUD/GatePopup/Btn_Cancel"},
        {"confirm start", "Home", pressing({"Start"}), "ConfirmPopup", "ConfirmPopup/Btn_Cancel",
         confirm_type},
        {"confirm adventure", "Home", pressing({"Adventure"}), "ConfirmPopup",
         "ConfirmPopup/Btn_Cancel", confirm_type},
        {"confirm save", "Home", pressing({"Save"}), "ConfirmPopup", "ConfirmPopup/Btn_Cancel",
         confirm_type},
        {"confirm exit", "Home", pressing({"Exit"}), "ConfirmPopup", "ConfirmPopup/Btn_Cancel",
         confirm_type},
        {"home add-bones", "Home", pressing({"TopHUD/AddBoneBtn"}), "AddBonePopup",
         "AddBonePopup/Btn_Cancel"},
        {"home review", "Home",
         [](Game& g) { dynamic_cast<bonewild::Home&>(*g.screen())._open_review(); }, "ReviewPopup",
         "ReviewPopup/Btn_Cancel"},
        {"shop", "Home", pressing({"Shop"}), "ShopPopup", "ShopPopup/Btn_Close"},
        {"buy", "Home",
         [](Game& g) {
             if (!g.shown("ShopPopup")) g.press("Shop");  // it stays open under the buy popup
             g.press("ShopPopup/Item_Club");
         },
         "BuyItemPopup", "BuyItemPopup/Btn_Cancel",
         [](Game& g) {
             return opt(dynamic_cast<bonewild::Home&>(*g.screen()).shop().buy_item_type);
         }},
        {"options review", "Option", pressing({"Review"}), "ReviewPopup", "ReviewPopup/Btn_Cancel"},
        {"other game", "Option", pressing({"Others"}), "OthersPopup", "OthersBg"},
        {"options confirm", "Option", pressing({"Reset"}), "ConfirmPopup",
         "ConfirmPopup/Btn_Cancel"},
        {"map panel", "Adventure", pressing({"Btn_World_Jungle"}), "Panel", "InfoBg",
         [](Game& g) { return opt(dynamic_cast<bonewild::Adventure&>(*g.screen()).info_type); }},
    };
    return cases;
}

// What closing the open popup one way left behind.
After close_and_see(Game& g, const PopupCase& c, const std::function<void(Game&)>& close) {
    g.audio().clear();
    close(g);
    After after{g.open_popups(), g.tree().paused(), c.owner(g), g.audio().started(),
                g.screen_name()};
    g.step();
    return after;
}

std::string case_name(const ::testing::TestParamInfo<PopupCase>& info) {
    std::string name = info.param.what;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

class BackKeyCloses : public ::testing::TestWithParam<PopupCase> {};

}  // namespace

// One game a popup: opened and closed by its own control, then opened again (the input after
// a close works) and closed by Back; both closes leave the same.
TEST_P(BackKeyCloses, AsItsOwnCloseControlDoes) {
    const PopupCase& c = GetParam();
    Game g(c.screen);
    c.open(g);
    ASSERT_TRUE(g.shown(c.popup)) << "it opens";
    const After by_touch = close_and_see(g, c, [&](Game& game) { game.press(c.close); });
    const std::string path = c.popup;
    EXPECT_EQ(
        std::count(by_touch.open.begin(), by_touch.open.end(), path.substr(path.rfind('/') + 1)), 0)
        << "its own control closes it";
    EXPECT_FALSE(by_touch.paused);
    c.open(g);
    ASSERT_TRUE(g.shown(c.popup)) << "it opens again after its own control closed it";
    const After by_back = close_and_see(g, c, [](Game& game) { game.key(Action::Back); });
    EXPECT_EQ(by_back, by_touch);
    c.open(g);
    EXPECT_TRUE(g.shown(c.popup)) << "input works after Back";
}

INSTANTIATE_TEST_SUITE_P(EveryPopup, BackKeyCloses, ::testing::ValuesIn(popup_cases()), case_name);

// The probe's lock: the world's equipment panel closed by Back left the world paused for good.
TEST(BackKey, TheWorldRunsOnAfterTheEquipmentPanelClosesByBack) {
    Game g("World_Jungle");
    g.press("HUD/EquipBtn");
    ASSERT_TRUE(g.tree().paused());
    g.key(Action::Back);
    EXPECT_EQ(g.open_popups(), std::vector<std::string>{});
    EXPECT_FALSE(g.tree().paused());
    g.press("HUD/EquipBtn");
    EXPECT_TRUE(g.shown("HUD/ItemAndEquipBg")) << "the panel button works again";
}

// With no popup open, Back on a screen with its own Back button presses that button; with one
// open, it only closes the popup. A screen without one stays.
TEST(BackKey, PressesTheScreensOwnBackWhenNoPopupIsOpen) {
    struct Case {
        const char* screen;
        const char* back_button;  // none: the screen has no Back
        const char* popup_opener;
        const char* popup;
    };
    const Case cases[] = {
        {"Option", "BackBtn", "Others", "OthersPopup"},
        {"Adventure", "Btn_Back", "Btn_World_Jungle", "Panel"},
        {"Home", nullptr, "Shop", "ShopPopup"},
    };
    for (const Case& c : cases) {
        std::string left_for = c.screen;
        std::vector<std::string> sounds;
        if (c.back_button) {
            Game touched(c.screen);
            touched.press(c.back_button);
            touched.step();
            left_for = touched.screen_name();
            sounds = touched.audio().started();
            ASSERT_NE(left_for, c.screen) << c.screen << ": its Back button leaves";
        }
        Game g(c.screen);
        g.press(c.popup_opener);
        ASSERT_TRUE(g.shown(c.popup)) << c.screen;
        g.audio().clear();
        g.key(Action::Back);
        g.step();
        EXPECT_FALSE(g.shown(c.popup)) << c.screen;
        EXPECT_EQ(g.screen_name(), c.screen) << "the first Back only closes the popup";
        g.audio().clear();
        g.key(Action::Back);
        g.step();
        EXPECT_EQ(g.screen_name(), left_for) << c.screen;
        EXPECT_EQ(g.audio().started(), sounds) << c.screen << ": as its button sounds";
    }
}

namespace {

// Every stop of the focus going round with Next, from the first.
std::set<std::string> next_round(Game& g) {
    std::set<std::string> stops;
    g.key(Action::Next);  // shows it on the first button
    for (int i = 0; i < 200 && stops.insert(g.focused()).second; ++i) g.key(Action::Next);
    return stops;
}

std::size_t count_with(const std::set<std::string>& stops, const std::string& part) {
    return static_cast<std::size_t>(std::count_if(
        stops.begin(), stops.end(), [&](auto& s) { return s.find(part) != std::string::npos; }));
}

}  // namespace

// A locked skull, a locked shop kind, and a weapon kind with no pieces where no shop is to be
// had: a press on them does nothing, so the focus never stops there.
TEST(Focus, PassesOverControlsWhosePressDoesNothing) {
    {
        Game g("Home");
        const auto stops = next_round(g);
        EXPECT_EQ(count_with(stops, "Skull_"), 0u) << "no skull is owned";
        EXPECT_EQ(count_with(stops, "ItemAndEquip/Item_"), 14u) << "each leads to the shop";
        for (const char* menu : {"Start", "Adventure", "Shop", "Save", "Exit"})
            EXPECT_EQ(stops.count(menu), 1u) << menu;
    }
    {
        Game g("Home", R"({"skulls": ["Skull_Kong"]})");
        const auto stops = next_round(g);
        EXPECT_EQ(count_with(stops, "Skull_"), 1u);
        EXPECT_EQ(stops.count("ItemAndEquip/Skull_Kong"), 1u);
    }
    for (const int lv : {1, 10, 99}) {
        Game g("Home", "{\"lv\": " + std::to_string(lv) + "}");
        g.press("Shop");
        ASSERT_TRUE(g.shown("ShopPopup"));
        std::set<std::string> expected{"ShopPopup/Btn_Close"};
        for (const auto& kind : bonewild::kWeaponCatalogue)
            if (kind.lv <= lv || kind.type_name == "Item_Club")
                expected.insert("ShopPopup/" + std::string(kind.type_name));
        EXPECT_EQ(next_round(g), expected) << "lv " << lv;
    }
    {
        Game g("World_Jungle", R"({"skulls": ["Skull_Kong"], "items": [
            {"name": "Item_Knife_1", "hp": 5, "max_hp": 5}]})");
        g.press("HUD/EquipBtn");
        const auto stops = next_round(g);
        const std::set<std::string> expected{"HUD/ItemAndEquipBg/ItemAndEquip/Skull_Kong",
                                             "HUD/ItemAndEquipBg/ItemAndEquip/Item_Knife"};
        EXPECT_EQ(stops, expected);
    }
}

// The equipment panel and the skull power in a world with the real hero, from a crafted record;
// and the panel on a screen of the test's own that holds it as the home screen does (no hero, a
// way to the shop). Missiles are counted through HeroWorld::shots alone.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ui/layout.h"
#include "scenes/HUD.h"
#include "scenes/ItemAndEquip.h"
#include "scenes/huds/BottomRightHUD.h"
#include "tests/scenes/hero/hero_world.h"

namespace bonewild::testing {

struct EquipWorld : HeroWorld {
    static constexpr const char* kPanel = "HUD/ItemAndEquipBg/ItemAndEquip/";
    explicit EquipWorld(const std::string& save = "") : HeroWorld(save) {}

    HUD& hud() { return *el<HUD>("HUD"); }
    ItemAndEquip& panel() { return *el<ItemAndEquip>("HUD/ItemAndEquipBg/ItemAndEquip"); }
    BottomRightHUD& power() { return *el<BottomRightHUD>("HUD/BottomRightHUD"); }
    std::int64_t charge() { return power().cnt_skull_power_charge; }

    void open_panel() { press("HUD/EquipBtn"); }
    void close_panel() { press("HUD/ItemAndEquipBg"); }
    // A tap on a slot of the open panel ("Skull_Cat", "Item_Club").
    void tap(const std::string& slot) { press(kPanel + slot); }
    void tap_power() { press("HUD/BottomRightHUD/SkullPowerBtn"); }
    bool paused() { return tree().paused(); }
    // The skull power as it shows: the button, the count, the light and the button's look.
    bool button_shown() { return shown("HUD/BottomRightHUD/SkullPowerBtn"); }
    bool count_shown() { return shown("HUD/BottomRightHUD/ChargeNum"); }
    bool light_shown() { return shown("HUD/BottomRightHUD/SkullPowerLight"); }
    std::string count_text() { return el<platform::Label>("HUD/BottomRightHUD/ChargeNum")->text(); }
    platform::Tint button_look() { return el("HUD/BottomRightHUD/SkullPowerBtn")->modulate(); }
};

// A screen named "PanelHost" holding only the panel, built from its layout and bound as a
// holder binds it; a tap on an empty kind counts a visit to the shop.
struct PanelHost : ScreenDriver {
    int shop_visits = 0;
    explicit PanelHost(const std::string& save = "", bool with_shop = true) : ScreenDriver(false) {
        if (!save.empty()) dir.write(GlobalData::kFileName, save);
        build();
        tree().register_screen("PanelHost", [this, with_shop](platform::Context&) {
            auto screen = std::make_unique<platform::Control>("PanelHost");
            screen->set_size({640, 360});
            auto panel = std::make_unique<ItemAndEquip>();
            EXPECT_TRUE(ctx->layouts().build(ItemAndEquip::kLayout, *panel));
            platform::UiBinder ui(*panel);
            panel->bind(ui);
            EXPECT_TRUE(ui.ok()) << ui.problem();
            if (with_shop) panel->set_open_shop([this] { ++shop_visits; });
            panel->set_position({70, 40});
            screen->add_child(std::move(panel));
            return std::unique_ptr<platform::Node>(std::move(screen));
        });
        start("PanelHost");
        step();
    }
    ItemAndEquip& panel() { return *el<ItemAndEquip>("ItemAndEquip"); }
    void tap(const std::string& slot) { press("ItemAndEquip/" + slot); }
};

}  // namespace bonewild::testing

// The weapon catalogue, the one place its values are written: for each of the fourteen kinds,
// the level from which the shop sells it, its price in bones and the uses of a new piece.
// GlobalItemParam's LV_, PRICE_ and HP_ constants are read from these rows.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace bonewild {

struct WeaponKind {
    std::string_view type_name;     // "Item_Club"
    std::string_view picture_word;  // "club", as in the shop's and the panel's pictures
    std::int64_t lv;
    std::int64_t price;
    std::int64_t hp;
};

// In catalogue order, which is also the order of the shop's and the panel's grids.
inline constexpr std::array<WeaponKind, 14> kWeaponCatalogue{{
    {"Item_Club", "club", 1, 5, 280},
    {"Item_Knife", "knife", 5, 16, 240},
    {"Item_BowAndArrow", "bow_and_arrow", 10, 30, 210},
    {"Item_Pistol", "pistol", 15, 58, 270},
    {"Item_Axe", "axe", 18, 65, 320},
    {"Item_Sword", "sword", 20, 90, 330},
    {"Item_Rifle", "rifle", 23, 150, 1900},
    {"Item_Shotgun", "shotgun", 28, 220, 500},
    {"Item_Bazooka", "bazooka", 33, 230, 360},
    {"Item_Katana", "katana", 37, 280, 540},
    {"Item_Gatling", "gatling", 42, 340, 1400},
    {"Item_MagicWand", "magic_wand", 45, 480, 350},
    {"Item_Laser", "laser", 50, 560, 700},
    {"Item_Cosmos", "cosmos", 56, 800, 100},
}};

namespace detail {
void no_weapon_kind_has_this_type_name();  // never defined: a failed look-up does not build
}

// The row of the kind named exactly `type_name`, for the constants.
consteval const WeaponKind& weapon_kind(std::string_view type_name) {
    for (const WeaponKind& k : kWeaponCatalogue)
        if (k.type_name == type_name) return k;
    detail::no_weapon_kind_has_this_type_name();
    return kWeaponCatalogue[0];
}

}  // namespace bonewild

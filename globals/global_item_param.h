// GlobalItemParam: the weapon catalogue. For each of the fourteen kinds, the level from which
// the shop sells it (LV_), its price in bones (PRICE_) and the uses of a new piece (HP_), read
// from the rows of globals/weapon_catalogue.h.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "globals/weapon_catalogue.h"

namespace bonewild {

class GlobalItemParam {
  public:
    static constexpr std::int64_t LV_CLUB = weapon_kind("Item_Club").lv;
    static constexpr std::int64_t PRICE_CLUB = weapon_kind("Item_Club").price;
    static constexpr std::int64_t HP_CLUB = weapon_kind("Item_Club").hp;
    static constexpr std::int64_t LV_KNIFE = weapon_kind("Item_Knife").lv;
    static constexpr std::int64_t PRICE_KNIFE = weapon_kind("Item_Knife").price;
    static constexpr std::int64_t HP_KNIFE = weapon_kind("Item_Knife").hp;
    static constexpr std::int64_t LV_BOW_AND_ARROW = weapon_kind("Item_BowAndArrow").lv;
    static constexpr std::int64_t PRICE_BOW_AND_ARROW = weapon_kind("Item_BowAndArrow").price;
    static constexpr std::int64_t HP_BOW_AND_ARROW = weapon_kind("Item_BowAndArrow").hp;
    static constexpr std::int64_t LV_PISTOL = weapon_kind("Item_Pistol").lv;
    static constexpr std::int64_t PRICE_PISTOL = weapon_kind("Item_Pistol").price;
    static constexpr std::int64_t HP_PISTOL = weapon_kind("Item_Pistol").hp;
    static constexpr std::int64_t LV_AXE = weapon_kind("Item_Axe").lv;
    static constexpr std::int64_t PRICE_AXE = weapon_kind("Item_Axe").price;
    static constexpr std::int64_t HP_AXE = weapon_kind("Item_Axe").hp;
    static constexpr std::int64_t LV_SWORD = weapon_kind("Item_Sword").lv;
    static constexpr std::int64_t PRICE_SWORD = weapon_kind("Item_Sword").price;
    static constexpr std::int64_t HP_SWORD = weapon_kind("Item_Sword").hp;
    static constexpr std::int64_t LV_RIFLE = weapon_kind("Item_Rifle").lv;
    static constexpr std::int64_t PRICE_RIFLE = weapon_kind("Item_Rifle").price;
    static constexpr std::int64_t HP_RIFLE = weapon_kind("Item_Rifle").hp;
    static constexpr std::int64_t LV_SHOTGUN = weapon_kind("Item_Shotgun").lv;
    static constexpr std::int64_t PRICE_SHOTGUN = weapon_kind("Item_Shotgun").price;
    static constexpr std::int64_t HP_SHOTGUN = weapon_kind("Item_Shotgun").hp;
    static constexpr std::int64_t LV_BAZOOKA = weapon_kind("Item_Bazooka").lv;
    static constexpr std::int64_t PRICE_BAZOOKA = weapon_kind("Item_Bazooka").price;
    static constexpr std::int64_t HP_BAZOOKA = weapon_kind("Item_Bazooka").hp;
    static constexpr std::int64_t LV_KATANA = weapon_kind("Item_Katana").lv;
    static constexpr std::int64_t PRICE_KATANA = weapon_kind("Item_Katana").price;
    static constexpr std::int64_t HP_KATANA = weapon_kind("Item_Katana").hp;
    static constexpr std::int64_t LV_GATLING = weapon_kind("Item_Gatling").lv;
    static constexpr std::int64_t PRICE_GATLING = weapon_kind("Item_Gatling").price;
    static constexpr std::int64_t HP_GATLING = weapon_kind("Item_Gatling").hp;
    static constexpr std::int64_t LV_MAGIC_WAND = weapon_kind("Item_MagicWand").lv;
    static constexpr std::int64_t PRICE_MAGIC_WAND = weapon_kind("Item_MagicWand").price;
    static constexpr std::int64_t HP_MAGIC_WAND = weapon_kind("Item_MagicWand").hp;
    static constexpr std::int64_t LV_LASER = weapon_kind("Item_Laser").lv;
    static constexpr std::int64_t PRICE_LASER = weapon_kind("Item_Laser").price;
    static constexpr std::int64_t HP_LASER = weapon_kind("Item_Laser").hp;
    static constexpr std::int64_t LV_COSMOS = weapon_kind("Item_Cosmos").lv;
    static constexpr std::int64_t PRICE_COSMOS = weapon_kind("Item_Cosmos").price;
    static constexpr std::int64_t HP_COSMOS = weapon_kind("Item_Cosmos").hp;

    using Kind = WeaponKind;
    // Seven kinds to a row, in this order, in the shop's and the panel's grids.
    static constexpr int kKindsPerRow = 7;

    // The fourteen kinds in catalogue order.
    static std::span<const Kind> catalogue();
    // The kind whose type name is contained in `name` (a type or instance name), or null.
    static const Kind* kind_of(std::string_view name);
};

}  // namespace bonewild

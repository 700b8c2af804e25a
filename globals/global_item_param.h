// GlobalItemParam: the weapon catalogue. For each of the fourteen kinds, the level from which
// the shop sells it (LV_), its price in bones (PRICE_) and the uses of a new piece (HP_).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace bonewild {

class GlobalItemParam {
  public:
    static constexpr std::int64_t LV_CLUB = 1, PRICE_CLUB = 5, HP_CLUB = 280;
    static constexpr std::int64_t LV_KNIFE = 5, PRICE_KNIFE = 16, HP_KNIFE = 240;
    static constexpr std::int64_t LV_BOW_AND_ARROW = 10, PRICE_BOW_AND_ARROW = 30,
                                  HP_BOW_AND_ARROW = 210;
    static constexpr std::int64_t LV_PISTOL = 15, PRICE_PISTOL = 58, HP_PISTOL = 270;
    static constexpr std::int64_t LV_AXE = 18, PRICE_AXE = 65, HP_AXE = 320;
    static constexpr std::int64_t LV_SWORD = 20, PRICE_SWORD = 90, HP_SWORD = 330;
    static constexpr std::int64_t LV_RIFLE = 23, PRICE_RIFLE = 150, HP_RIFLE = 1900;
    static constexpr std::int64_t LV_SHOTGUN = 28, PRICE_SHOTGUN = 220, HP_SHOTGUN = 500;
    static constexpr std::int64_t LV_BAZOOKA = 33, PRICE_BAZOOKA = 230, HP_BAZOOKA = 360;
    static constexpr std::int64_t LV_KATANA = 37, PRICE_KATANA = 280, HP_KATANA = 540;
    static constexpr std::int64_t LV_GATLING = 42, PRICE_GATLING = 340, HP_GATLING = 1400;
    static constexpr std::int64_t LV_MAGIC_WAND = 45, PRICE_MAGIC_WAND = 480, HP_MAGIC_WAND = 350;
    static constexpr std::int64_t LV_LASER = 50, PRICE_LASER = 560, HP_LASER = 700;
    static constexpr std::int64_t LV_COSMOS = 56, PRICE_COSMOS = 800, HP_COSMOS = 100;

    struct Kind {
        std::string_view type_name;     // "Item_Club"
        std::string_view picture_word;  // "club", as in the shop's and the panel's pictures
        std::int64_t lv;
        std::int64_t price;
        std::int64_t hp;
    };
    // Seven kinds to a row, in this order, in the shop's and the panel's grids.
    static constexpr int kKindsPerRow = 7;

    // The fourteen kinds in catalogue order.
    static std::span<const Kind> catalogue();
    // The kind whose type name is contained in `name` (a type or instance name), or null.
    static const Kind* kind_of(std::string_view name);
};

}  // namespace bonewild

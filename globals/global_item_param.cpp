#include "globals/global_item_param.h"

#include <array>

namespace bonewild {
namespace {

using I = GlobalItemParam;

constexpr std::array<I::Kind, 14> kCatalogue{{
    {"Item_Club", "club", I::LV_CLUB, I::PRICE_CLUB, I::HP_CLUB},
    {"Item_Knife", "knife", I::LV_KNIFE, I::PRICE_KNIFE, I::HP_KNIFE},
    {"Item_BowAndArrow", "bow_and_arrow", I::LV_BOW_AND_ARROW, I::PRICE_BOW_AND_ARROW,
     I::HP_BOW_AND_ARROW},
    {"Item_Pistol", "pistol", I::LV_PISTOL, I::PRICE_PISTOL, I::HP_PISTOL},
    {"Item_Axe", "axe", I::LV_AXE, I::PRICE_AXE, I::HP_AXE},
    {"Item_Sword", "sword", I::LV_SWORD, I::PRICE_SWORD, I::HP_SWORD},
    {"Item_Rifle", "rifle", I::LV_RIFLE, I::PRICE_RIFLE, I::HP_RIFLE},
    {"Item_Shotgun", "shotgun", I::LV_SHOTGUN, I::PRICE_SHOTGUN, I::HP_SHOTGUN},
    {"Item_Bazooka", "bazooka", I::LV_BAZOOKA, I::PRICE_BAZOOKA, I::HP_BAZOOKA},
    {"Item_Katana", "katana", I::LV_KATANA, I::PRICE_KATANA, I::HP_KATANA},
    {"Item_Gatling", "gatling", I::LV_GATLING, I::PRICE_GATLING, I::HP_GATLING},
    {"Item_MagicWand", "magic_wand", I::LV_MAGIC_WAND, I::PRICE_MAGIC_WAND, I::HP_MAGIC_WAND},
    {"Item_Laser", "laser", I::LV_LASER, I::PRICE_LASER, I::HP_LASER},
    {"Item_Cosmos", "cosmos", I::LV_COSMOS, I::PRICE_COSMOS, I::HP_COSMOS},
}};

}  // namespace

std::span<const I::Kind> GlobalItemParam::catalogue() {
    return kCatalogue;
}

const I::Kind* GlobalItemParam::kind_of(std::string_view name) {
    // No type name is contained in another, so at most one kind matches.
    for (const Kind& k : kCatalogue)
        if (name.find(k.type_name) != std::string_view::npos) return &k;
    return nullptr;
}

}  // namespace bonewild

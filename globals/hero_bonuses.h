// What the hero's worn skull and wielded weapon add to its base values, one row per skull and
// per weapon kind. Skull rows follow globals/skulls.h and weapon rows the weapon catalogue, and
// take their names (and the weapons' picture words) from there. A row applies when its name is
// contained in the worn skull's or the wielded weapon's name; every matching row adds its bonus
// to a fresh base (the hero row of the stat tables), and a weapon sets the reach.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "globals/skulls.h"
#include "globals/weapon_catalogue.h"

namespace bonewild {

// Bare hands reach this far (px).
inline constexpr double kHeroBaseAttackRadius = 10;
// An attack period that the bonuses bring to 0 or below becomes this (s).
inline constexpr double kHeroShortestAttackPeriod = 0.1;

struct SkullBonus {
    std::string_view skull;         // the skull's name, from kSkullNames
    std::string_view picture_word;  // textures/player/skull_<word>.png, worn on the head
    std::int64_t attack;
    double attack_speed;  // s, added to the attack period
    double speed;         // px/s
};

// In the skulls' order (kSkullNames).
inline constexpr std::array<SkullBonus, 14> kSkullBonuses{{
    {kSkullNames[0], "kong", 4, 0, 18},
    {kSkullNames[1], "rabbit", 2, -0.1, 14},
    {kSkullNames[2], "cat", 3, -0.1, 20},
    {kSkullNames[3], "wolf", 4, -0.1, 25},
    {kSkullNames[4], "princess", 1, 0, 14},
    {kSkullNames[5], "spider", 5, -0.1, 22},
    {kSkullNames[6], "dragon", 8, -0.1, 28},
    {kSkullNames[7], "metal", 6, -0.2, 30},
    {kSkullNames[8], "collapse", 50, 1.0, -20},
    {kSkullNames[9], "sun", 8, 0, 36},
    {kSkullNames[10], "devil", 9, -0.2, 32},
    {kSkullNames[11], "gold", 12, 0, 38},
    {kSkullNames[12], "smile", 10, 0, 32},
    {kSkullNames[13], "king", 17, 0, 46},
}};

// How a weapon attacks: it strikes what is in reach, or fires missiles at it.
enum class WeaponAttack { Melee, Missile };
// The sound of a melee strike: sound_attack_1, sound_attack_knife, sound_attack_slash.
enum class StrikeSound { Plain, Knife, Slash };

struct WeaponBonus {
    const WeaponKind* kind;  // the catalogue's row: type name, picture word (item_<word>.png)
    std::int64_t attack;
    double attack_speed;  // s, added to the attack period
    double radius;        // px, the reach (set, not added)
    WeaponAttack how;
    std::string_view missile;  // the kind shoot_missile fires (missile weapons)
    int missiles;              // per attack, all at the same target
    StrikeSound sound;         // melee weapons
};

namespace detail {
constexpr WeaponBonus melee(std::size_t i, std::int64_t attack, double attack_speed, double radius,
                            StrikeSound sound = StrikeSound::Plain) {
    return {&kWeaponCatalogue[i], attack, attack_speed, radius, WeaponAttack::Melee, {}, 0, sound};
}
constexpr WeaponBonus missile(std::size_t i, std::int64_t attack, double attack_speed,
                              double radius, std::string_view kind, int count = 1) {
    return {&kWeaponCatalogue[i],  attack, attack_speed, radius,
            WeaponAttack::Missile, kind,   count,        StrikeSound::Plain};
}
}  // namespace detail

// In catalogue order: row i is kWeaponCatalogue[i]. Columns: attack, attack period (s), reach
// (px), then the attack.
inline constexpr std::array<WeaponBonus, 14> kWeaponBonuses{{
    detail::melee(0, 2, -0.1, 12),
    detail::melee(1, 5, -0.2, 10, StrikeSound::Knife),
    detail::missile(2, 8, 1.2, 76, "arrow"),
    detail::missile(3, 18, 0.8, 70, "bullet"),
    detail::melee(4, 32, -0.2, 13, StrikeSound::Slash),
    detail::missile(5, 38, 0, 32, "slash"),
    detail::missile(6, 18, -0.7, 85, "bullet"),
    detail::missile(7, 20, 1.2, 80, "bullet", 6),
    detail::missile(8, 128, 1.4, 100, "cannon"),
    detail::missile(9, 156, 0.5, 58, "katana_slash"),
    detail::missile(10, 1, -0.7, 100, "bullet", 4),
    detail::missile(11, 340, 2.2, 98, "magic"),
    detail::missile(12, 230, -0.1, 106, "beam"),
    detail::missile(13, 400, 1.5, 108, "cosmos"),
}};

constexpr bool weapon_rows_follow_the_catalogue() {
    for (std::size_t i = 0; i < kWeaponBonuses.size(); ++i)
        if (kWeaponBonuses[i].kind != &kWeaponCatalogue[i]) return false;
    return kWeaponBonuses.size() == kWeaponCatalogue.size();
}
static_assert(weapon_rows_follow_the_catalogue());

}  // namespace bonewild

// The skull powers: what a charged skull fires when its button is tapped, one row per skull in
// the skulls' order. A power is a volley of missiles, every one fired by the hero at itself,
// or a group of friends placed around the hero, each at a random point up to `spread` px from
// it in x and in y.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "globals/skulls.h"

namespace bonewild {

enum class PowerKind { Missiles, Friends };

struct SkullPower {
    std::string_view skull;  // the skull's name, from kSkullNames
    PowerKind kind;
    std::string_view what;  // the missile kind shoot_missile fires, or the friend's type
    int count;
    double spread;  // px from the hero on each axis (friends)
};

namespace detail {
constexpr SkullPower missiles(std::size_t skull, std::string_view kind, int count = 1) {
    return {kSkullNames[skull], PowerKind::Missiles, kind, count, 0};
}
constexpr SkullPower friends(std::size_t skull, std::string_view type, int count, double spread) {
    return {kSkullNames[skull], PowerKind::Friends, type, count, spread};
}
}  // namespace detail

// The skull power charges this long, in ticks of one second.
inline constexpr int kSkullPowerCharge = 30;

// Row i is kSkullNames[i]. A worn skull fires the row whose skull name it contains.
inline constexpr std::array<SkullPower, 14> kSkullPowers{{
    detail::missiles(0, "wave"),
    detail::friends(1, "Mob_Friend_Rabbit", 3, 100),
    detail::missiles(2, "koban", 12),
    detail::missiles(3, "wolf_slash"),
    detail::missiles(4, "heart"),
    detail::missiles(5, "web"),
    detail::missiles(6, "flame"),
    detail::missiles(7, "metal_ball"),
    detail::missiles(8, "collapse"),
    detail::missiles(9, "sun"),
    detail::friends(10, "Mob_Friend_Devil", 3, 100),
    detail::missiles(11, "gold", 20),
    detail::missiles(12, "smile"),
    detail::friends(13, "Mob_Friend_Skeleton", 5, 140),
}};

// The power of the skull whose name `worn` contains, or null (none worn, or no such skull).
constexpr const SkullPower* skull_power_of(std::string_view worn) {
    if (worn.empty()) return nullptr;
    for (const SkullPower& p : kSkullPowers)
        if (worn.find(p.skull) != std::string_view::npos) return &p;
    return nullptr;
}

}  // namespace bonewild

#include "globals/global_params.h"

#include <array>
#include <optional>

namespace bonewild {
namespace detail {
void no_hit_points_for_this_row();  // never defined: a row without hit points does not build
}
namespace {

using P = GlobalParams;
using K = P::RowKind;

// A row with its starting hit points, the cap that the hit-point table gives the same name.
consteval P::StatRow row(std::string_view match, std::int64_t attack, double attack_speed,
                         double speed, std::int64_t xp, K kind = K::Creature) {
    const std::optional<std::int64_t> hp = hit_points_of(match);
    if (!hp && kind != K::Hero) detail::no_hit_points_for_this_row();
    return {match, kind, hp.value_or(0), attack, attack_speed, speed, xp};
}

// Tested in this order; every matching row writes (with the names that exist, none matches
// two). Columns: attack, attack period (s), speed (px/s), experience. The friend skeleton's
// attack and speed are the hero's, so its own are left 0.
constexpr std::array<P::StatRow, 47> kStats{{
    row("Player", 3, 1, 58, 0, K::Hero),
    row("Mob_Friend_Rabbit", 2, 1.4, 42, 1),
    row("Mob_Friend_Devil", 38, 1.1, 63, 1),
    row("Mob_Friend_Skeleton", 0, 1.0, 0, 1, K::CopiesHero),
    row("Mob_Chick", 1, 2.4, 32, 4),
    row("Mob_Pig", 2, 2.0, 38, 6),
    row("Mob_Monkey", 3, 1.2, 46, 10),
    row("Mob_Boar", 3, 1.5, 55, 13),
    row("Mob_Lizard", 2, 1.3, 52, 15),
    row("Mob_Deer", 3, 1.2, 60, 24),
    row("Mob_Kangaroo", 4, 1.0, 59, 32),
    row("Mob_Human_Drunkard", 7, 1.2, 50, 51),
    row("Mob_Human_Gang", 9, 2.1, 51, 84),
    row("Mob_Human_Hitgirl", 9, 1.8, 88, 140),
    row("Mob_Human_Armor_Sword", 18, 1.5, 58, 180),
    row("Mob_Human_Armor_BowAndArrow", 10, 2.0, 58, 190),
    row("Mob_Dog", 7, 1.0, 60, 61),
    row("Mob_Bear", 12, 1.2, 66, 132),
    row("Mob_WhiteBear", 17, 1.1, 69, 156),
    row("Mob_Tiger", 15, 1.2, 69, 148),
    row("Mob_Walrus", 14, 1.1, 64, 152),
    row("Mob_Penguin", 8, 1.3, 51, 100),
    row("Mob_Zombie", 8, 2.2, 34, 36),
    row("Mob_Lion", 19, 1.2, 69, 220),
    row("Mob_Scorpion", 11, 0.8, 58, 186),
    row("Mob_Wolf", 13, 0.9, 72, 105),
    row("Mob_Crocodile", 29, 1.1, 66, 230),
    row("Mob_Skeleton", 24, 2.6, 70, 300),
    row("Mob_Velocirapter", 25, 0.8, 100, 280),
    row("Mob_Triceratops", 36, 1.6, 68, 330),
    row("King_Grandpa", 38, 2.0, 140, 999),
    row("King_Gorilla", 5, 1.3, 47, 45),
    row("King_Rabbit", 4, 2.2, 65, 73),
    row("King_Cat", 7, 1.6, 60, 92),
    row("King_Wolf", 10, 2.2, 66, 140),
    row("King_Princess", 10, 1.2, 72, 190),
    row("King_Spider", 18, 1.8, 84, 250),
    row("King_Dragon", 26, 2.4, 58, 450),
    row("King_Santa", 18, 2.0, 64, 360),
    row("King_Zombie", 11, 0.3, 58, 320),
    row("King_Knight", 12, 1.2, 90, 450),
    row("King_Sun", 36, 3.4, 62, 630),
    row("King_Giant", 29, 2.4, 73, 520),
    row("King_Devil", 24, 4.8, 78, 600),
    row("King_Skeleton", 50, 8, 5, 1000),
    row("King_Chest", 1, 1, 1, 1),
    row("King_Brachiosaurus", 55, 3.0, 43, 1400),
}};

}  // namespace

std::span<const P::StatRow> GlobalParams::stat_rows() {
    return kStats;
}
std::span<const P::MaxRow> GlobalParams::max_rows() {
    return kHitPoints;
}

void GlobalParams::set_params(std::string_view name, CombatParams& params,
                              const CombatParams& hero) const {
    // Read before writing: the hero passes its own record for both.
    const std::int64_t hero_attack = hero.attack;
    const double hero_speed = hero.speed;
    for (const StatRow& row : kStats) {
        if (name.find(row.match) == std::string_view::npos) continue;
        params.attack = row.kind == RowKind::CopiesHero ? hero_attack : row.attack;
        params.attack_speed = row.attack_speed;
        params.speed = row.kind == RowKind::CopiesHero ? hero_speed : row.speed;
        if (row.kind == RowKind::Hero) continue;
        params.age = 0;
        params.hp = row.hp;
        params.xp = row.xp;
    }
}

void GlobalParams::set_max_params(std::string_view name, std::int64_t& max_hp) const {
    if (const std::optional<std::int64_t> hp = hit_points_of(name)) max_hp = *hp;
}

}  // namespace bonewild

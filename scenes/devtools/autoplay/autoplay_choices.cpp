/*
 * Picks weapons, skulls and worlds by scanning the fixed catalogues against the progress record,
 * which it never changes. Weapons are compared by their catalogue index alone, so a later row
 * counts as better. Worlds are chosen in two steps: the next unbeaten king's if the toll is there,
 * else a beaten one to earn in. Since nothing is random or remembered, the same record gives the
 * same choice.
 */
#include "scenes/devtools/autoplay/autoplay_choices.h"

#include <algorithm>

#include "globals/global_params.h"
#include "globals/hero_bonuses.h"
#include "globals/weapon_catalogue.h"
#include "globals/world_catalogue.h"

namespace bonewild {
namespace {

bool contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

// A world the map lets the hero into at its level (a world without a screen never counts).
bool level_allows(const UserData& d, const WorldRow& r) {
    // The toll is left out here because the callers treat it differently: next_king_world ignores
    // it, world_to_enter tests it.
    return !r.scene.empty() && d.lv >= r.lv && r.scene != "World_Home";
}

}  // namespace

// Matches by substring and does not stop at the first hit, so when several type names occur in the
// piece the last one in the catalogue wins.
int kind_of_piece(std::string_view piece) {
    int kind = -1;
    for (int k = 0; k < static_cast<int>(kWeaponCatalogue.size()); ++k)
        if (contains(piece, kWeaponCatalogue[k].type_name)) kind = k;
    return kind;
}

int best_owned_kind(const UserData& d) {
    int best = -1;
    for (const ItemRecord& r : d.items) best = std::max(best, kind_of_piece(r.name));
    return best;
}

int kind_to_buy(const UserData& d, std::int64_t reserve) {
    const int owned = best_owned_kind(d);
    // Going down from the last row, the first one that fits is the best, and stopping above the
    // owned kind rules out a downgrade. With 600 bones and a reserve of 150, a price of 500 is
    // refused because only 450 are free.
    for (int k = static_cast<int>(kWeaponCatalogue.size()) - 1; k > owned; --k) {
        const WeaponKind& w = kWeaponCatalogue[k];
        if (d.lv >= w.lv && d.bone_point - reserve >= w.price) return k;
    }
    return -1;
}

bool owns_skull(const UserData& d, std::string_view skull) {
    return std::find(d.skulls.begin(), d.skulls.end(), skull) != d.skulls.end();
}

std::string best_skull(const UserData& d) {
    // The hero's own row of the stat tables: the base that the bonuses add to.
    double attack = 0, period = 1;
    for (const GlobalParams::StatRow& r : GlobalParams::stat_rows())
        if (r.kind == GlobalParams::RowKind::Hero) {
            attack = static_cast<double>(r.attack);
            period = r.attack_speed;
        }
    const int kind = kind_of_piece(d.equip_item);
    // The bonus table is read with the catalogue index, so both tables must keep the same order.
    if (kind >= 0) {
        attack += static_cast<double>(kWeaponBonuses[static_cast<std::size_t>(kind)].attack);
        period += kWeaponBonuses[static_cast<std::size_t>(kind)].attack_speed;
    }
    std::string best;
    double best_rate = -1, best_speed = 0;
    for (const SkullBonus& s : kSkullBonuses) {
        if (!owns_skull(d, s.skull)) continue;
        // The attack speed is a period in which smaller is faster, so a negative bonus helps, down
        // to the floor. From attack 10 and period 1, a skull of +5 attack gives 15, while one of
        // -0.4 period gives about 16.7 and wins if the floor allows 0.6.
        const double p = std::max(kHeroShortestAttackPeriod, period + s.attack_speed);
        const double rate = (attack + static_cast<double>(s.attack)) / p;
        if (rate > best_rate + 1e-9 || (rate > best_rate - 1e-9 && s.speed > best_speed)) {
            best = s.skull;
            best_rate = rate;
            best_speed = s.speed;
        }
    }
    return best;
}

const WorldRow* next_king_world(const UserData& d) {
    for (const WorldRow& r : kWorldCatalogue)
        if (level_allows(d, r) && !r.skull.empty() && !owns_skull(d, r.skull)) return &r;
    return nullptr;
}

const WorldRow* world_to_enter(const UserData& d) {
    const WorldRow* next = next_king_world(d);
    if (next && d.bone_point >= next->bone) return next;
    // Short of the toll (or every king in reach beaten): the hardest world open whose king
    // lies behind, where the creatures give the most.
    const WorldRow* beaten = nullptr;
    // Each match replaces the one before, so the last in catalogue order is returned. Rows without
    // a kill value above 0 are passed over, and a world that has no skull counts as beaten.
    for (const WorldRow& r : kWorldCatalogue)
        if (level_allows(d, r) && d.bone_point >= r.bone && r.kill && *r.kill > 0 &&
            (r.skull.empty() || owns_skull(d, r.skull)))
            beaten = &r;
    return beaten;
}

const WorldRow* row_of_screen(std::string_view screen) {
    // Without the test for an empty scene, an empty screen name would match a row that has none.
    for (const WorldRow& r : kWorldCatalogue)
        if (!r.scene.empty() && r.scene == screen) return &r;
    return nullptr;
}

}  // namespace bonewild

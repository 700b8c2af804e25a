#include "scenes/kings/King.h"

#include <algorithm>

#include "globals/game_context.h"
#include "globals/skulls.h"
#include "platform/physics/area.h"
#include "scenes/HUD.h"
#include "scenes/ItemAndEquip.h"
#include "scenes/Things.h"
#include "scenes/kit/collision_layers.h"
#include "scenes/kit/name_classes.h"
#include "scenes/kit/thing_parts.h"

namespace bonewild {
namespace {

// A king of a type the table does not know stands still, attacks nothing and leaves nothing.
constexpr KingRow kStillKing{"",         false,      KingAttack::Idle, "",         0,    true,
                             Next::Idle, Next::Idle, Next::Idle,       Next::Idle, true, nullptr,
                             0,          false};

}  // namespace

King::King(const Blueprint& bp) : Actor(bp), rules_(&kStillKing) {}

void King::ready() {
    if (const KingRow* row = king_rules_for(name()))
        rules_ = row;
    else if (const KingRow* by_type = king_rules_for(type()))
        rules_ = by_type;
    // The hostile side's layers; only a hunting king looks at all.
    set_layer(layers::kKing);
    if (auto* sight = find_as<platform::Area>("FinderArea")) {
        sight->set_mask(layers::kHostileSight);
        sight->set_shape_enabled(rules_->hunts);
    }
    if (auto* reach = find_as<platform::Area>("AttackArea")) reach->set_mask(layers::kHostileReach);
    Actor::ready();
}

// Only fighters: a missile (a king's carrot holds "King" in its name) has no combat record.
bool King::sees(const platform::Node& body) const {
    return rules_->hunts && dynamic_cast<const Fighter*>(&body) && is_hero_name(body.name());
}

bool King::reaches(const platform::Node& body) const {
    const std::string_view n = body.name();
    return dynamic_cast<const Fighter*>(&body) && (is_hero_name(n) || is_friend_name(n));
}

// Always inside the world's rectangle.
void King::_set_random_target_pos() {
    platform::Rng& r = rng();
    const platform::Vec2 lo = bounded() ? min_pos() : position();
    const platform::Vec2 hi = bounded() ? max_pos() : position();
    const double x = r.randf_range(lo.x, hi.x);
    const double y = r.randf_range(lo.y, hi.y);
    target_pos = {x, y};
    _toggle_looking();
}

// ---- attacks

void King::attack() {
    switch (rules_->attack) {
        case KingAttack::Melee:
            _attack();
            break;
        case KingAttack::Missile:
        case KingAttack::Summon:
            _attack_with_missile();
            break;
        case KingAttack::Idle:
            // Its idle clip and its wait begin again.
            restart(Act::Idle);
            _idle();
            break;
    }
}

void King::_attack() {
    platform::Node* target = target_list.first();
    if (!target) return;
    restart(Act::Attack);
    target_pos = position();
    // An entry that cannot be struck (dying, or not of the other side) costs the attack.
    auto* victim = dynamic_cast<Fighter*>(target);
    if (!victim || victim->isDeath) return;
    if (is_hero_name(target->name())) {
        hit_hero(*target, *victim);
    } else if (is_friend_name(target->name())) {
        hit_fighter(*target, *victim);
    } else {
        return;
    }
    play_sound(rules_->attack_sound);
}

void King::_attack_with_missile() {
    platform::Node* target = target_list.first();
    if (!target) return;
    if (rules_->needs_sight && _detect_ray_node(*target)) return;
    restart(Act::Attack);
    target_pos = position();
    // A dying target is shot at all the same.
    const std::string_view n = target->name();
    if (!is_hero_name(n) && !is_friend_name(n)) return;
    if (rules_->attack == KingAttack::Summon) {
        summon();
        return;
    }
    for (int i = 0; i < rules_->volley; ++i) shoot(rules_->type, rules_->missile, *target);
}

// One draw picks the type, then each of the three lands within kSummonReach px (x, then y).
void King::summon() {
    platform::Rng& r = rng();
    const std::string_view type =
        kSummoned[static_cast<std::size_t>(r.randi_range(0, kSummoned.size() - 1))];
    const platform::Vec2 at = position();
    Things* container = things();
    for (int i = 0; i < kSummonCount; ++i) {
        const double x = r.randf_range(at.x - kSummonReach, at.x + kSummonReach);
        const double y = r.randf_range(at.y - kSummonReach, at.y + kSummonReach);
        if (container) container->spawn(type, x, y);
    }
}

// ---- death

void King::dead() {
    _drop_item();
    _drop_skull();
    if (!rules_->stays) {
        queue_free();
        return;
    }
    // The chest stays where it died, in the way of walkers, but out of every sight and reach:
    // their areas report it leaving, and no one spends an attack on it again.
    set_layer(layers::kRemains);
}

void King::_drop_item() {
    scatter_drops(rules_->drop_items, kKingHeartDraw);
}

void King::_drop_skull() {
    const std::string_view skull = skull_of_king(name());
    if (skull.empty()) return;
    std::vector<std::string>& skulls = game(*this).data().userData.skulls;
    if (std::find(skulls.begin(), skulls.end(), skull) != skulls.end()) return;
    skulls.emplace_back(skull);
    if (HUD* h = hud()) {
        h->_open_get_skull(std::string(skull));
        h->item_and_equip()._set_skulls();
    }
}

// ---- the family's maker

ThingFactory::Maker king_maker(const ThingFactory& factory) {
    return [&factory](const Blueprint& bp) -> std::unique_ptr<platform::Node> {
        auto king = std::make_unique<King>(bp);
        add_parts(*king, bp, factory);
        add_hp_bar(*king, bp, factory);
        return king;
    };
}

}  // namespace bonewild

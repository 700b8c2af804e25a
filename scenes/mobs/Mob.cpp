/*
 * Gives the general Actor a side, hostile or friend. The rules looked up by name are kept in
 * rules_, which decides the side, the hunting, the kind of attack and the drop. Actor's area
 * events ask sees() and reaches() which bodies to list, its attack timer leads to attack() on the
 * first listed body, and its death timer to dead(). A change of name therefore needs a new lookup
 * and take_sides(). mob_maker adds the child parts that ready() finds by name.
 */
#include "scenes/mobs/Mob.h"

#include "globals/game_context.h"
#include "platform/physics/area.h"
#include "platform/render/sprite.h"
#include "scenes/HUD.h"
#include "scenes/kit/collision_layers.h"
#include "scenes/kit/friend_forms.h"
#include "scenes/kit/hero.h"
#include "scenes/kit/name_classes.h"
#include "scenes/kit/thing_parts.h"
#include "scenes/mobs/hp_bar.h"

namespace bonewild {

Mob::Mob(const Blueprint& bp) : Actor(bp) {}

// take_sides() comes last because hp_bar() is null until Actor::ready() has looked the bar up;
// rules_ comes first because take_sides() reads the side from it.
void Mob::ready() {
    rules_ = rules_for(name());
    play_sound(&Global::sound_spawn);
    friend_mark_ = find("FriendMark");
    sight_ = find_as<platform::Area>("FinderArea");
    reach_ = find_as<platform::Area>("AttackArea");
    Actor::ready();
    take_sides();
}

void Mob::take_sides() {
    const bool ours = is_friend();
    set_layer(ours ? layers::kFriend : layers::kCreature);
    if (sight_) {
        sight_->set_mask(ours ? layers::kFriendSight : layers::kHostileSight);
        // A creature that hunts nothing looks at nothing.
        sight_->set_shape_enabled(rules_.hunts);
    }
    if (reach_) reach_->set_mask(ours ? layers::kFriendReach : layers::kHostileReach);
    if (friend_mark_) friend_mark_->set_visible(ours);
    if (hp_bar()) hp_bar()->set_friend(ours);
}

bool Mob::_become_friend() {
    if (is_friend_name(name())) return false;
    _become_friend(game(*this).utils().create_unique_name(friend_type_of(name())));
    return true;
}

void Mob::_become_friend(const std::string& friend_name) {
    if (is_friend_name(name())) return;
    set_name(friend_name);
    // Looked up after set_name: with the old name it would fetch the hostile rules again.
    rules_ = rules_for(name());
    // The entries were chosen by the hostile rules, so the hero himself may be among them.
    target_list.clear();
    prey_list.clear();
    // Not yet started, it finds its parts when it joins; started, it changes sides now.
    if (in_tree()) take_sides();
}

// ---- sides

bool Mob::is_foe(const platform::Node& body) const {
    const std::string_view n = body.name();
    // A friend's name holds "Mob" as well, so friends are ruled out before that test.
    if (is_friend()) return !is_friend_name(n) && (name_has(n, "Mob") || is_king_name(n));
    return is_hero_name(n) || is_friend_name(n);
}

// Only fighters: a missile (a king's carrot holds "King" in its name) has no combat record.
bool Mob::sees(const platform::Node& body) const {
    if (!rules_.hunts || !dynamic_cast<const Fighter*>(&body)) return false;
    // Hostile creatures hunt the hero, never friends.
    return is_friend() ? is_foe(body) : is_hero_name(body.name());
}

// Does not ask rules_.hunts: a creature that hunts nothing still strikes what comes within its
// reach.
bool Mob::reaches(const platform::Node& body) const {
    return dynamic_cast<const Fighter*>(&body) && is_foe(body);
}

// ---- walking

void Mob::_set_random_target_pos() {
    platform::Rng& r = rng();
    // Without bounds both corners are its own position, so a hostile creature draws the spot where
    // it stands.
    platform::Vec2 lo = bounded() ? min_pos() : position();
    platform::Vec2 hi = bounded() ? max_pos() : position();
    if (is_friend()) {
        const platform::Vec2 roam{kFriendRoam, kFriendRoam};
        platform::Node* h = hero();
        if (!h || _detect_ray_node(*h)) {
            lo -= roam;
            hi += roam;
        } else {
            // With the hero at (400, 300) in plain view, x is drawn from 250 to 550 and y from 150
            // to 450.
            const platform::Vec2 at = local_point(*h);
            lo = at - roam;
            hi = at + roam;
        }
    }
    const double x = r.randf_range(lo.x, hi.x);
    const double y = r.randf_range(lo.y, hi.y);
    target_pos = {x, y};
    _toggle_looking();
}

// ---- attacks

void Mob::attack() {
    if (rules_.missile.empty())
        _attack();
    else
        _attack_with_missile();
}

void Mob::_attack() {
    platform::Node* target = target_list.first();
    if (!target) return;
    restart(Act::Attack);
    target_pos = position();
    // An entry that cannot be struck (dying, or not a foe) costs the attack all the same.
    auto* victim = dynamic_cast<Fighter*>(target);
    // The side is asked again because the list is filled on entry, and a body may have become a
    // friend since.
    if (!victim || victim->isDeath || !is_foe(*target)) return;
    play_sound(rules_.attack_sound);
    if (is_friend()) {
        // Read before the blow, which may already run the victim's _death().
        const std::int64_t xp = victim->params.xp;
        const bool killed = hit_fighter(*target, *victim);
        // A victim with 5 hit points and 12 xp gives 12 to an attack of 5, but 2 to an attack of
        // 4.
        if (HUD* h = hud()) h->_get_xp(killed ? xp : kFriendHitXp);
        if (killed)
            if (Hero* events = hero_events()) events->signal_kill.emit();
    } else if (is_hero_name(target->name())) {
        hit_hero(*target, *victim);
    } else {
        hit_fighter(*target, *victim);
    }
}

void Mob::_attack_with_missile() {
    platform::Node* target = target_list.first();
    // A blocked shot plays no clip and is tried again when the attack timer next fires.
    if (!target || _detect_ray_node(*target)) return;
    restart(Act::Attack);
    target_pos = position();
    // A dying target is shot at all the same.
    if (!is_foe(*target)) return;
    play_sound(rules_.attack_sound);
    shoot(rules_.row, rules_.missile, *target);
}

// ---- death

void Mob::dead() {
    if (!is_friend()) _drop_item();
    queue_free();
}

void Mob::_drop_item() {
    const DropRow* drop = rules_.drop;
    if (is_friend() || !drop || !drop->chance) return;
    // The draw includes both ends: a chance of 3 drops once in 4 deaths, a chance of 0 every time.
    // An unset chance has already returned above.
    if (rng().randi_range(0, *drop->chance) != 0) return;
    scatter_drops(drop->items, drop->heart);
}

// ---- the family's maker

ThingFactory::Maker mob_maker(const ThingFactory& factory) {
    // The maker keeps a reference to the factory, so the factory must outlive it.
    return [&factory](const Blueprint& bp) -> std::unique_ptr<platform::Node> {
        auto mob = std::make_unique<Mob>(bp);
        add_parts(*mob, bp, factory);
        add_hp_bar(*mob, bp, factory);
        auto* mark = mob->add_new<platform::Sprite>("FriendMark");
        if (auto it = factory.sprites().find("FriendMark"); it != factory.sprites().end())
            mark->set_texture(it->second.file);
        mark->set_position(head_mark_point(bp, factory));
        // Hidden until take_sides() shows it for a friend.
        mark->set_visible(false);
        return mob;
    };
}

}  // namespace bonewild

#include "scenes/mobs/Mob.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "globals/game_context.h"
#include "platform/core/context.h"
#include "platform/physics/area.h"
#include "platform/render/sprite.h"
#include "scenes/HUD.h"
#include "scenes/Things.h"
#include "scenes/collision_layers.h"
#include "scenes/hero.h"
#include "scenes/mobs/hp_bar.h"
#include "scenes/thing_parts.h"

namespace bonewild {
namespace {

// The creature types (or friend forms) that have said in the log that their missile does not
// fly yet: once each in a run.
struct QuietLaunchers {
    std::vector<std::string_view> said;  // rows of the rule tables, which live for the run
};

// Each side's layer, and what its sight and reach see: the other side, never its own nor a
// missile.
constexpr platform::LayerMask kHostileSees = layers::kHero | layers::kFriend;
constexpr platform::LayerMask kFriendSees = layers::kCreature | layers::kKing;

}  // namespace

Mob::Mob(const Blueprint& bp) : Actor(bp) {}

void Mob::ready() {
    rules_ = rules_for(name());
    play_sound(&Global::sound_spawn);
    friend_mark_ = find("FriendMark");
    sight_ = find_as<platform::Area>("FinderArea");
    reach_ = find_as<platform::Area>("AttackArea");
    take_sides();
    Actor::ready();
}

void Mob::take_sides() {
    const bool ours = is_friend();
    set_layer(ours ? layers::kFriend : layers::kCreature);
    if (sight_) {
        sight_->set_mask(ours ? kFriendSees : kHostileSees);
        // A creature that hunts nothing looks at nothing.
        sight_->set_shape_enabled(rules_.hunts);
    }
    if (reach_) reach_->set_mask(ours ? kFriendSees : kHostileSees);
    if (friend_mark_) friend_mark_->set_visible(ours);
    if (hp_bar()) hp_bar()->set_friend(ours);
}

void Mob::_become_friend() {
    if (is_friend()) return;
    set_name(game(*this).utils().create_unique_name(friend_type_for(name())));
    rules_ = rules_for(name());
    target_list.clear();
    prey_list.clear();
    // Before the bar is looked up again on a creature that has not started yet.
    if (!friend_mark_) friend_mark_ = find("FriendMark");
    take_sides();
}

// ---- sides

bool Mob::is_foe(const platform::Node& body) const {
    const std::string_view n = body.name();
    if (is_friend()) return !is_friend_name(n) && (n.find("Mob") != n.npos || is_king_name(n));
    return is_hero_name(n) || is_friend_name(n);
}

// Only fighters: a missile (a king's carrot holds "King" in its name) has no combat record.
bool Mob::sees(const platform::Node& body) const {
    if (!dynamic_cast<const Fighter*>(&body)) return false;
    if (is_friend()) return is_foe(body);
    // Hostile creatures hunt the hero, never friends.
    return rules_.hunts && is_hero_name(body.name());
}

bool Mob::reaches(const platform::Node& body) const {
    return dynamic_cast<const Fighter*>(&body) && is_foe(body);
}

// ---- walking

void Mob::_set_random_target_pos() {
    platform::Rng& r = rng();
    const platform::Vec2 here = position();
    platform::Vec2 lo = bounded() ? min_pos() : here, hi = bounded() ? max_pos() : here;
    if (is_friend()) {
        platform::Node* h = hero();
        if (!h || _detect_ray_node(*h)) {
            const platform::Vec2 wide{kFriendRoam, kFriendRoam};
            lo -= wide;
            hi += wide;
        } else {
            const platform::Vec2 at =
                h->global_position() - (parent() ? parent()->global_position() : platform::Vec2{});
            lo = at - platform::Vec2{kFriendRoam, kFriendRoam};
            hi = at + platform::Vec2{kFriendRoam, kFriendRoam};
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
    if (!victim || victim->isDeath || !is_foe(*target)) return;
    play_sound(rules_.attack_sound);
    if (is_friend()) {
        const bool killed = hit_fighter(*target, *victim);
        if (HUD* h = hud()) h->_get_xp(killed ? victim->params.xp : kFriendHitXp);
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
    if (!target || _detect_ray_node(*target)) return;
    restart(Act::Attack);
    target_pos = position();
    // A dying target is shot at all the same.
    if (!is_foe(*target)) return;
    play_sound(rules_.attack_sound);
    if (!game(*this).utils().shoot_missile(*this, rules_.missile, *target)) say_no_missile_flies();
}

void Mob::say_no_missile_flies() {
    platform::Context& ctx = context();
    auto* quiet = ctx.service<QuietLaunchers>();
    if (!quiet) quiet = &ctx.add_service(std::make_unique<QuietLaunchers>());
    if (std::find(quiet->said.begin(), quiet->said.end(), rules_.row) != quiet->said.end())
        return;
    quiet->said.push_back(rules_.row);
    ctx.log().info(std::string(rules_.row) + " fires \"" + std::string(rules_.missile) +
                   "\": no missile flies yet");
}

// ---- death

void Mob::dead() {
    if (!is_friend()) _drop_item();
    queue_free();
}

void Mob::_drop_item() {
    const DropRow* drop = rules_.drop;
    if (is_friend() || !drop || !drop->chance) return;
    platform::Rng& r = rng();
    if (r.randi_range(0, *drop->chance) != 0) return;
    Things* container = things();
    const platform::Vec2 at = position();
    for (int i = 0; i < drop->items; ++i) {
        const double x = r.randf_range(at.x - kDropReach, at.x + kDropReach);
        const double y = r.randf_range(at.y - kDropReach, at.y + kDropReach);
        const bool heart = r.randi_range(0, drop->heart) == 0;
        if (!container) continue;
        container->spawn(heart ? "Drop_Heart" : "Drop_Bone", x, y);
        container->spawn("Effect_Particle_Drop", x, y);
    }
}

// ---- the family's maker

ThingFactory::Maker mob_maker(const ThingFactory& factory) {
    return [&factory](const Blueprint& bp) -> std::unique_ptr<platform::Node> {
        auto mob = std::make_unique<Mob>(bp);
        add_parts(*mob, bp, factory);
        add_hp_bar(*mob, bp, factory);
        auto* mark = mob->add_new<platform::Sprite>("FriendMark");
        if (auto it = factory.sprites().find("FriendMark"); it != factory.sprites().end())
            mark->set_texture(it->second.file);
        mark->set_position(head_mark_point(bp, factory));
        mark->set_visible(false);
        return mob;
    };
}

}  // namespace bonewild

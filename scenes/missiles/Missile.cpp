#include "scenes/missiles/Missile.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "globals/game_context.h"
#include "globals/heal.h"
#include "globals/missile_kinds.h"
#include "globals/missile_maker.h"
#include "platform/core/clip_player.h"
#include "platform/core/timer.h"
#include "platform/physics/area.h"
#include "platform/render/particles.h"
#include "platform/render/sprite.h"
#include "scenes/HUD.h"
#include "scenes/kit/fighter.h"
#include "scenes/kit/friend_forms.h"
#include "scenes/kit/thing_parts.h"
#include "scenes/worlds/World.h"

namespace bonewild {
namespace {

bool has(std::string_view name, std::string_view word) {
    return name.find(word) != std::string_view::npos;
}

// The name classes the hit rule reads (the game's type tests are containment tests on names).
bool hero_name(std::string_view n) {
    return has(n, "Player");
}
bool friend_name(std::string_view n) {
    return has(n, "Mob_Friend");
}
bool king_name(std::string_view n) {
    return has(n, "King");
}
// Hostile creatures and kings: whom the hero's side strikes.
bool foe_name(std::string_view n) {
    return (has(n, "Mob") || king_name(n)) && !friend_name(n);
}
bool hostile_creature_name(std::string_view n) {
    return has(n, "Mob") && !friend_name(n);
}
// The hero and friends fire for the hero's side ...
bool hero_side(std::string_view attacker) {
    return hero_name(attacker) || friend_name(attacker);
}
// ... creatures and kings for theirs; friends, whose names hold "Mob", pass both tests.
bool creature_side(std::string_view attacker) {
    return has(attacker, "Mob") || king_name(attacker);
}

// The whole-number part of x, cut toward zero, kept within reach of a 64-bit number.
std::int64_t whole(double x) {
    return static_cast<std::int64_t>(std::clamp(x, -1e15, 1e15));
}

const ClipEndRule* clip_end(std::string_view clip) {
    for (const ClipEndRule& r : kClipEnds)
        if (r.clip == clip) return &r;
    return nullptr;
}

}  // namespace

Missile::Missile(const Blueprint& bp, const MissileType& row) : MovingBody(bp.type), row_(&row) {
    apply_collision(bp, *this);
    disappear_timer_ = add_new<platform::Timer>("DisappearTimer", row.lifetime, true, false);
    set_process(row.moves);
}

std::unique_ptr<Missile> Missile::make(const Blueprint& bp, const ThingFactory& factory) {
    const MissileType* row = missile_type(bp.type);
    if (!row) return nullptr;
    auto missile = std::make_unique<Missile>(bp, *row);
    add_parts(*missile, bp, factory);
    return missile;
}

void Missile::ready() {
    clips_ = find_as<platform::ClipPlayer>("AnimationPlayer");
    hit_area_ = find_as<platform::Area>("HitArea");
    if (clips_ && row_->listens)
        clips_->finished.connect(
            this, [this](const std::string& clip) { _on_AnimationPlayer_finished(clip); });
    if (hit_area_)
        hit_area_->body_entered.connect(
            this, [this](platform::Node* body) { _on_HitArea_body_entered(body); });
    disappear_timer_->timeout.connect(this, [this] { _on_DisappearTimer_timeout(); });
    if (auto* particles = find_as<platform::ParticleEmitter>("Particles")) particles->restart();
    rng_ = game(*this).random().make_generator();
    speed = row_->speed;
    aim_ = position();
    if (row_->aimed) _set_direction();
    if (!row_->clip.empty()) play(std::string(row_->clip));
    disappear_timer_->start(row_->lifetime);
    if (row_->strikes_at_clip_end && hit_area_) hit_area_->set_shape_enabled(false);
}

// Toward the target raised by kAimLift, each axis jittered by a whole number within the aim
// error; the picture's front (its right-hand side) turns that way.
void Missile::_set_direction() {
    const double e = row_->aim_error;
    const platform::Vec2 raised = target_pos - platform::Vec2{0, kAimLift};
    aim_ = {static_cast<double>(rng_.randi_range(whole(raised.x - e), whole(raised.x + e))),
            static_cast<double>(rng_.randi_range(whole(raised.y - e), whole(raised.y + e)))};
    direction = position().direction_to(aim_);
    if (auto* sprite = find_as<platform::Sprite>("Sprite"))
        sprite->set_rotation(direction == platform::Vec2{} ? 0.0 : direction.angle());
}

// Once per drawn frame, stopping at the first solid body its mask names.
void Missile::update(double dt) {
    if (row_->moves) move_and_collide(direction * (speed * dt));
}

void Missile::play(const std::string& clip) {
    if (clips_ && clips_->has_clip(clip))
        clips_->play(clip);
    else if (clip == "FadeOut")
        queue_free();  // nothing to fade through: it goes at once
}

void Missile::_on_AnimationPlayer_finished(const std::string& clip) {
    const ClipEndRule* rule = clip_end(clip);
    if (!rule) return;
    switch (rule->then) {
        case ClipEnd::Strike:
            if (hit_area_) hit_area_->set_shape_enabled(true);
            play("FadeOut");
            return;
        case ClipEnd::FadeOut:
            play("FadeOut");
            return;
        case ClipEnd::Remove:
            queue_free();
            return;
    }
}

void Missile::_on_DisappearTimer_timeout() {
    if (row_->fades_at_end)
        play("FadeOut");
    else
        queue_free();
}

World* Missile::world() const {
    platform::Node* things = parent();
    return things ? dynamic_cast<World*>(things->parent()) : nullptr;
}

HUD* Missile::hud() const {
    World* w = world();
    return w ? w->hud() : nullptr;
}

std::int64_t Missile::attack_of(platform::Node& by) const {
    const auto* fighter = dynamic_cast<const Fighter*>(&by);
    return fighter ? fighter->params.attack : 0;
}

// The hit rule, for each body that enters the hit area once per entry. Returning early passes
// the body by; reaching the end uses the missile up when its type is used up.
void Missile::_on_HitArea_body_entered(platform::Node* body) {
    if (spent_ || !body) return;
    // No attacker, or it has gone (freed): the missile harms no one.
    platform::Node* by = attacker.get();
    if (!by) return;
    const std::string_view a = by->name(), b = body->name();
    if (b == a && row_->heal == 0) return;
    if (has(b, "Drop")) return;
    if (row_->heal > 0 && hero_name(b)) heal_hero();
    if (row_->converts) {
        if (hostile_creature_name(b)) convert(*body);
        return;
    }
    if (hero_side(a)) {
        if (hero_name(b) || friend_name(b)) return;
        if (foe_name(b) && !hit_foe(*by, *body)) return;
    }
    if (creature_side(a)) {
        if (foe_name(b)) return;
        if (hero_name(b) && !hit_hero(*by, *body)) return;
        if (friend_name(b) && !hit_friend(*by, *body)) return;
    }
    use_up(*by);
}

// The hero's side against a hostile creature or a king: a kill takes it off the attacker's
// list and gives its experience and the kill to the hero; another hit gives kHitXp. A foe
// already dying (of old age too, with hit points left) is passed by.
bool Missile::hit_foe(platform::Node& by, platform::Node& body) {
    auto* foe = dynamic_cast<Fighter*>(&body);
    if (!foe) return true;
    if (foe->isDeath || foe->params.hp <= 0) return false;
    const std::int64_t damage = row_->damage ? *row_->damage : attack_of(by);
    foe->params.hp = saturating_add(foe->params.hp, -damage);
    foe->_set_hp_bar();
    HUD* h = hud();
    if (foe->params.hp <= 0) {
        const std::int64_t xp = foe->params.xp;
        if (auto* shooter = dynamic_cast<Fighter*>(&by)) shooter->_remove_from_target_list(&body);
        foe->_death();
        if (h) h->_get_xp(xp);
        if (World* w = world()) w->_on_Player_kill();
    } else {
        foe->_damage();
        if (h) h->_get_xp(kHitXp);
    }
    return true;
}

// A creature's or king's missile on the hero: the attacker's attack off the record's hit
// points. A dead hero is passed by.
bool Missile::hit_hero(platform::Node& by, platform::Node& body) {
    auto* hero = dynamic_cast<Fighter*>(&body);
    if (!hero) return true;
    if (hero->isDeath) return false;
    if (row_->harmless) return true;
    UserData& d = game(*this).data().userData;
    d.hp = saturating_add(d.hp, -attack_of(by));
    if (HUD* h = hud()) h->_set_hp_bar();
    if (d.hp <= 0)
        hero->_death();
    else
        hero->_damage();
    return true;
}

// A creature's or king's missile on a friend. A dying friend is passed by.
bool Missile::hit_friend(platform::Node& by, platform::Node& body) {
    auto* mate = dynamic_cast<Fighter*>(&body);
    if (!mate) return true;
    if (mate->isDeath) return false;
    if (row_->harmless) return true;
    mate->params.hp = saturating_add(mate->params.hp, -attack_of(by));
    mate->_set_hp_bar();
    if (mate->params.hp <= 0) {
        if (auto* shooter = dynamic_cast<Fighter*>(&by)) shooter->_remove_from_target_list(&body);
        mate->_death();
    } else {
        mate->_damage();
    }
    return true;
}

void Missile::heal_hero() {
    UserData& d = game(*this).data().userData;
    d.hp = healed(d.hp, row_->heal, d.max_hp);
    if (HUD* h = hud()) h->_set_hp_bar();
}

// The creature becomes the friend of its form under a new unique name; the rest is its own.
void Missile::convert(platform::Node& body) {
    auto* creature = dynamic_cast<Fighter*>(&body);
    if (!creature) return;
    creature->_become_friend(game(*this).utils().create_unique_name(friend_type_of(body.name())));
}

// Used up once: the shape goes off at once, so a second body in the same step finds nothing.
void Missile::use_up(platform::Node& by) {
    if (!row_->used_up) return;
    spent_ = true;
    if (hit_area_) hit_area_->set_shape_enabled(false);
    if (row_->bursts) burst(by);
    queue_free();
}

// An explosion where the missile is, with the same attacker, aimed at its own place.
void Missile::burst(platform::Node& by) {
    GameContext& g = game(*this);
    if (SoundPlayer* sound = g.global().*kExplosionSound) sound->play();
    const auto* maker = g.service<MissileMaker>();
    if (!maker || !parent()) return;
    auto explosion = maker->make_missile(kExplosionType, by, position());
    if (!explosion) return;
    explosion->set_name(g.utils().create_unique_name(kExplosionType));
    explosion->set_position(position());
    parent()->add_child(std::move(explosion));
}

}  // namespace bonewild

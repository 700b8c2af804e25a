#include "scenes/mobs/actor.h"

#include <cmath>

#include "globals/game_context.h"
#include "globals/heal.h"
#include "globals/saturating.h"
#include "platform/core/clip_player.h"
#include "platform/core/timer.h"
#include "platform/physics/area.h"
#include "platform/physics/space.h"
#include "platform/render/sprite.h"
#include "scenes/HUD.h"
#include "scenes/Things.h"
#include "scenes/collision_layers.h"
#include "scenes/hero.h"
#include "scenes/mobs/hp_bar.h"
#include "scenes/thing_factory.h"
#include "scenes/thing_parts.h"

namespace bonewild {
namespace {

// A line of sight meets every body but missiles; only blocking scenery counts as blocked.
constexpr platform::LayerMask kSightMask = layers::kFighters | layers::kScenery;

const std::string& clip_name(Actor::Act act) {
    static const std::string kNames[] = {"", "Spawn", "Idle", "Run", "Attack", "Damage", "Death"};
    return kNames[static_cast<int>(act)];
}

}  // namespace

Actor::Actor(const Blueprint& bp) : MovingBody(bp.type), type_(bp.type) {
    apply_collision(bp, *this);
    auto timer = [this](const char* name, double wait, bool one_shot, auto handler) {
        auto* t = add_new<platform::Timer>(name, wait, one_shot, false);
        t->timeout.connect(this, [this, handler] { (this->*handler)(); });
        return t;
    };
    common_timer_ = timer("CommonTimer", kCommonPeriod, false, &Actor::_on_CommonTimer_timeout);
    attack_timer_ = timer("AttackTimer", 1.0, false, &Actor::_on_AttackTimer_timeout);
    idle_timer_ = timer("IdleTimer", kIdleMin, true, &Actor::_on_IdleTimer_timeout);
    run_timer_ = timer("RunTimer", kRunMin, true, &Actor::_on_RunTimer_timeout);
    direction_timer_ =
        timer("DirectionTimer", kDirectionMin, true, &Actor::_on_DirectionTimer_timeout);
    death_timer_ = timer("DeathTimer", kDeathDelay, true, &Actor::_on_DeathTimer_timeout);
}

void Actor::ready() {
    GameContext& g = game(*this);
    rng_ = g.random().make_generator();
    clips_ = find_as<platform::ClipPlayer>("AnimationPlayer");
    sprite_ = find_as<platform::Sprite>("Sprite");
    hp_bar_ = find_as<HpBar>("HpBar");
    if (clips_)
        clips_->finished.connect(
            this, [this](const std::string& clip) { _on_AnimationPlayer_finished(clip); });
    if (auto* sight = find_as<platform::Area>("FinderArea")) {
        sight->body_entered.connect(this, [this](platform::Node* b) { _on_FinderArea_body_entered(b); });
        sight->body_exited.connect(this, [this](platform::Node* b) { _on_FinderArea_body_exited(b); });
    }
    if (auto* reach = find_as<platform::Area>("AttackArea")) {
        reach->body_entered.connect(this, [this](platform::Node* b) { _on_AttackArea_body_entered(b); });
        reach->body_exited.connect(this, [this](platform::Node* b) { _on_AttackArea_body_exited(b); });
    }
    // The world's parts, in the container's coordinates (where we stand).
    if (platform::Node* container = parent()) {
        hero_ = platform::Handle<platform::Node>(container->find("Player"));
        platform::Node* world = container->parent();
        platform::Node* lo = world ? world->find("MinPos") : nullptr;
        platform::Node* hi = world ? world->find("MaxPos") : nullptr;
        if (lo && hi) {
            const platform::Vec2 origin = container->global_position();
            min_ = lo->global_position() - origin;
            max_ = hi->global_position() - origin;
            bounded_ = min_.x <= max_.x && min_.y <= max_.y;
        }
    }

    const Fighter* hero = hero_fighter();
    g.params().set_params(name(), params, hero ? hero->params : CombatParams{});
    g.params().set_max_params(name(), max_hp);
    _set_hp_bar();
    if (clips_ && clips_->has_clip(clip_name(Act::Spawn)))
        play(Act::Spawn);
    else
        follow(after_spawn());
    common_timer_->start(kCommonPeriod);
    if (params.attack_speed > 0) attack_timer_->start(params.attack_speed);
    set_physics_process(true);
}

// ---- moving

void Actor::physics_update(double dt) {
    if (act_ == Act::Run) {
        const platform::Vec2 to_go = target_pos - position();
        if (std::abs(to_go.x) < kArrived && std::abs(to_go.y) < kArrived)
            direction = {};
        else
            direction = to_go.normalized();
        if (direction.x != 0 || direction.y != 0) move_and_collide(direction * (params.speed * dt));
    }
    if (!bounded_) return;
    const platform::Vec2 at = position();
    const platform::Vec2 held{std::clamp(at.x, min_.x, max_.x), std::clamp(at.y, min_.y, max_.y)};
    if (held.x != at.x || held.y != at.y) set_position(held);
}

void Actor::_toggle_looking() {
    if (!sprite_) return;
    const double x = position().x;
    if (target_pos.x > x)
        sprite_->set_flip_h(true);
    else if (target_pos.x < x)
        sprite_->set_flip_h(false);
}

bool Actor::_detect_ray_node(const platform::Node& other) {
    platform::PhysicsSpace* s = space();
    if (!s) return false;
    const auto hit = s->cast_ray(global_position(), other.global_position(), kSightMask, this);
    return hit && is_blocking_name(hit->body->name());
}

// ---- the cycle of clips

void Actor::play(Act act) {
    act_ = act;
    if (clips_) clips_->play(clip_name(act));
}

void Actor::restart(Act act) {
    if (clips_) clips_->stop();
    play(act);
}

void Actor::follow(Next next) {
    switch (next) {
        case Next::Idle:
            _idle();
            break;
        case Next::Run:
            _run();
            break;
        case Next::Stand:
            break;
    }
}

void Actor::_idle() {
    begin_cycle();
    play(Act::Idle);
    target_pos = position();
    idle_timer_->start(rng_.randf_range(kIdleMin, kIdleMax));
}

void Actor::_run() {
    begin_cycle();
    play(Act::Run);
    platform::Node* prey = prey_list.first();
    if (!prey || _detect_ray_node(*prey)) {
        _set_random_target_pos();
    } else {
        // Where the prey stands now; it is not followed afterwards.
        target_pos = prey->global_position() - (parent() ? parent()->global_position()
                                                         : platform::Vec2{});
        _toggle_looking();
    }
    run_timer_->start(rng_.randf_range(kRunMin, kRunMax));
    direction_timer_->start(rng_.randf_range(kDirectionMin, kDirectionMax));
}

void Actor::_on_AnimationPlayer_finished(const std::string& clip) {
    if (clip != clip_name(act_)) return;
    const Act ended = act_;
    act_ = Act::None;
    switch (ended) {
        case Act::Spawn:
            follow(after_spawn());
            break;
        case Act::Attack:
            follow(after_attack());
            break;
        case Act::Damage: {
            // A hit during "Spawn" cut the clip whose end begins the cycle: begin it now, or
            // the creature would stand for ever with no timer pending.
            const Next next = after_damage();
            follow(next == Next::Stand && !cycle_started_ ? Next::Idle : next);
            break;
        }
        default:
            break;
    }
}

void Actor::_on_IdleTimer_timeout() {
    follow(idle_ends());
}

void Actor::_on_RunTimer_timeout() {
    follow(run_time_ends());
}

void Actor::_on_DirectionTimer_timeout() {
    _set_random_target_pos();
    direction_timer_->start(rng_.randf_range(kDirectionMin, kDirectionMax));
}

void Actor::_on_AttackTimer_timeout() {
    if (!target_list.first()) return;
    attack();
}

void Actor::_on_CommonTimer_timeout() {
    params.age = saturating_add(params.age, 1);
    if (const auto limit = lifetime(); limit && params.age >= *limit) _death();
    if (params.age % kRegenerationPeriod == 0 && params.hp < max_hp) {
        params.hp = healed(params.hp, 1, max_hp);
        _set_hp_bar();
    }
}

void Actor::_on_DeathTimer_timeout() {
    dead();
}

// ---- sight and reach

void Actor::_on_FinderArea_body_entered(platform::Node* body) {
    if (body && sees(*body)) prey_list.append(body);
}

void Actor::_on_FinderArea_body_exited(platform::Node* body) {
    prey_list.remove_first(body);
}

void Actor::_on_AttackArea_body_entered(platform::Node* body) {
    if (body && reaches(*body)) target_list.append(body);
}

void Actor::_on_AttackArea_body_exited(platform::Node* body) {
    target_list.remove_first(body);
}

void Actor::_remove_from_target_list(platform::Node* target) {
    target_list.remove_first(target);
}

void Actor::_remove_from_prey_list(platform::Node* target) {
    prey_list.remove_first(target);
}

// ---- being hit, striking, dying

void Actor::_set_hp_bar() {
    if (hp_bar_) hp_bar_->set(max_hp, params.hp);
}

void Actor::_damage() {
    if (isDeath) return;
    if (plays_damage()) play(Act::Damage);
}

void Actor::_death() {
    if (isDeath) return;
    isDeath = true;
    restart(Act::Death);
    stop_timers();
    death_timer_->start(kDeathDelay);
}

void Actor::stop_timers() {
    for (platform::Timer* t :
         {common_timer_, attack_timer_, idle_timer_, run_timer_, direction_timer_, death_timer_})
        t->stop();
}

bool Actor::hit_fighter(platform::Node& node, Fighter& victim) {
    victim.params.hp = saturating_sub(victim.params.hp, params.attack);
    victim._set_hp_bar();
    if (victim.params.hp <= 0) {
        target_list.remove_first(&node);
        victim._death();
        return true;
    }
    victim._damage();
    return false;
}

void Actor::hit_hero(platform::Node& node, Fighter& hero) {
    UserData& record = game(*this).data().userData;
    record.hp = saturating_sub(record.hp, params.attack);
    if (HUD* h = hud()) h->_set_hp_bar();
    if (record.hp <= 0) {
        prey_list.remove_first(&node);
        target_list.remove_first(&node);
        hero._death();
    } else {
        hero._damage();
    }
}

void Actor::play_sound(SoundSlot sound) {
    if (!sound) return;
    if (SoundPlayer* player = game(*this).global().*sound) player->play();
}

// ---- the world around

platform::Node* Actor::hero() const {
    return hero_.get();
}

Fighter* Actor::hero_fighter() const {
    return dynamic_cast<Fighter*>(hero_.get());
}

Hero* Actor::hero_events() const {
    return dynamic_cast<Hero*>(hero_.get());
}

// The container's parent is the world; the HUD is the world's child.
HUD* Actor::hud() const {
    platform::Node* world = parent() ? parent()->parent() : nullptr;
    return world ? world->find_as<HUD>("HUD") : nullptr;
}

Things* Actor::things() const {
    return dynamic_cast<Things*>(parent());
}

platform::Timer& Actor::timer(std::string_view name) const {
    for (platform::Timer* t :
         {common_timer_, attack_timer_, idle_timer_, run_timer_, direction_timer_, death_timer_})
        if (t->name() == name) return *t;
    return *common_timer_;
}

// ---- parts

namespace {

// Just above the top of the fighter's picture.
platform::Vec2 bar_point(const Blueprint& bp, const ThingFactory& factory) {
    auto it = factory.sprites().find(bp.sprite);
    const double top = it == factory.sprites().end() ? 16.0 : it->second.pivot.y;
    return {0, -top - 1};
}

}  // namespace

void add_hp_bar(platform::Node& root, const Blueprint& bp, const ThingFactory& factory) {
    auto* bar = root.add_new<HpBar>("HpBar", factory.sprites());
    bar->set_position(bar_point(bp, factory));
}

platform::Vec2 head_mark_point(const Blueprint& bp, const ThingFactory& factory) {
    return bar_point(bp, factory) - platform::Vec2{0, 6};
}

}  // namespace bonewild

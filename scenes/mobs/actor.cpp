/*
 * Runs a fighter's life as a cycle of clips and timers. act_ names the current clip and is the
 * state: physics_update() walks only during Run, and the end of a clip or timer passes through
 * follow() to the next step. Area events fill prey_list, which _run() reads, and target_list,
 * which the attack timer reads. Blows go through hit_fighter() or hit_hero(), which lower the hit
 * points, refresh the bar and then call the victim's _damage() or _death(). _death() stops the
 * cycle and leaves just the death timer, which ends in dead().
 */
#include "scenes/mobs/actor.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
#include "scenes/kit/collision_layers.h"
#include "scenes/kit/hero.h"
#include "scenes/kit/name_classes.h"
#include "scenes/kit/thing_factory.h"
#include "scenes/kit/thing_parts.h"
#include "scenes/mobs/hp_bar.h"

namespace bonewild {
namespace {

// A line of sight meets every solid body (fighters and scenery), never a missile; only
// blocking scenery counts as blocked.
constexpr platform::LayerMask kSightMask = layers::kFighters | layers::kScenery;

// Indexed by the enum's value, so the names must stay in the order of Act. The same names start
// clips and recognise their end.
const std::string& clip_name(Actor::Act act) {
    static const std::string kNames[] = {"", "Spawn", "Idle", "Run", "Attack", "Damage", "Death"};
    return kNames[static_cast<int>(act)];
}

// The shooters (rows of the rule tables, which live for the run) that have told the log that
// their missile does not fly: once each in a run of the game.
struct QuietShooters {
    // Views, not copies: the text behind each must outlive this service.
    std::vector<std::string_view> said;
};

}  // namespace

Actor::Actor(const Blueprint& bp) : MovingBody(bp.type), type_(bp.type) {
    apply_collision(bp, *this);
    // The first two timers repeat; the four with true fire once for each start(). None runs until
    // it is started.
    common_timer_ = add_new<platform::Timer>("CommonTimer", kCommonPeriod, false, false);
    attack_timer_ = add_new<platform::Timer>("AttackTimer", 1.0, false, false);
    idle_timer_ = add_new<platform::Timer>("IdleTimer", kIdleMin, true, false);
    run_timer_ = add_new<platform::Timer>("RunTimer", kRunMin, true, false);
    direction_timer_ = add_new<platform::Timer>("DirectionTimer", kDirectionMin, true, false);
    death_timer_ = add_new<platform::Timer>("DeathTimer", kDeathDelay, true, false);
    // Each handler holds only `this`, small enough for the event to call it without an
    // allocation.
    common_timer_->timeout.connect(this, [this] { _on_CommonTimer_timeout(); });
    attack_timer_->timeout.connect(this, [this] { _on_AttackTimer_timeout(); });
    idle_timer_->timeout.connect(this, [this] { _on_IdleTimer_timeout(); });
    run_timer_->timeout.connect(this, [this] { _on_RunTimer_timeout(); });
    direction_timer_->timeout.connect(this, [this] { _on_DirectionTimer_timeout(); });
    death_timer_->timeout.connect(this, [this] { _on_DeathTimer_timeout(); });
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
        sight->body_entered.connect(this,
                                    [this](platform::Node* b) { _on_FinderArea_body_entered(b); });
        sight->body_exited.connect(this,
                                   [this](platform::Node* b) { _on_FinderArea_body_exited(b); });
    }
    if (auto* reach = find_as<platform::Area>("AttackArea")) {
        reach->body_entered.connect(this,
                                    [this](platform::Node* b) { _on_AttackArea_body_entered(b); });
        reach->body_exited.connect(this,
                                   [this](platform::Node* b) { _on_AttackArea_body_exited(b); });
    }
    // The world's parts, in the container's coordinates (where we stand).
    if (platform::Node* container = parent()) {
        hero_ = platform::Handle<platform::Node>(container->find("Player"));
        if (platform::Node* world = container->parent()) {
            hud_ = platform::Handle<HUD>(world->find_as<HUD>("HUD"));
            platform::Node* lo = world->find("MinPos");
            platform::Node* hi = world->find("MaxPos");
            if (lo && hi) {
                // Kept in the container's coordinates, so they compare directly with position().
                min_ = local_point(*lo);
                max_ = local_point(*hi);
                // std::clamp in physics_update() requires low <= high on each axis; markers placed
                // the wrong way round leave the actor unbounded.
                bounded_ = min_.x <= max_.x && min_.y <= max_.y;
            }
        }
    }

    const Fighter* hero = hero_fighter();
    // The record and max_hp must be filled before _set_hp_bar(): that first call also sets the
    // level from which later falls are measured.
    g.params().set_params(name(), params, hero ? hero->params : CombatParams{});
    g.params().set_max_params(name(), max_hp);
    _set_hp_bar();
    // Without a "Spawn" clip no finished event would come to begin the cycle, so its next step is
    // taken at once.
    if (clips_ && clips_->has_clip(clip_name(Act::Spawn)))
        play(Act::Spawn);
    else
        follow(after_spawn());
    common_timer_->start(kCommonPeriod);
    // A period of zero or less leaves the timer stopped, and the actor does not attack.
    if (params.attack_speed > 0) attack_timer_->start(params.attack_speed);
    set_physics_process(true);
}

// ---- moving

void Actor::physics_update(double dt) {
    if (act_ == Act::Run) {
        const platform::Vec2 to_go = target_pos - position();
        // Having arrived, it stands still with "Run" playing until a timer gives it a new point or
        // ends the run.
        if (std::abs(to_go.x) < kArrived && std::abs(to_go.y) < kArrived)
            direction = {};
        else
            direction = to_go.normalized();
        // Speed is in pixels per second: 60 with a dt of 0.05 moves it 3 pixels.
        if (direction.x != 0 || direction.y != 0) move_and_collide(direction * (params.speed * dt));
    }
    // Holds in every state, not just while walking, and also catches a target point drawn outside
    // the bounds.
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

bool Actor::facing_right() const {
    return sprite_ && sprite_->flip_h();
}

// Without a physics space, or with nothing on the line, the way counts as clear. The actor itself
// is left out of the cast, or the ray could meet its own body first.
bool Actor::_detect_ray_node(const platform::Node& other) {
    platform::PhysicsSpace* s = space();
    if (!s) return false;
    const auto hit = s->cast_ray(global_position(), other.global_position(), kSightMask, this);
    return hit && is_blocking_name(hit->body->name());
}

// Takes off the container's offset alone, so it fits a container that is neither turned nor
// scaled.
platform::Vec2 Actor::local_point(const platform::Node& other) const {
    const platform::Node* container = parent();
    return other.global_position() - (container ? container->global_position() : platform::Vec2{});
}

// ---- the cycle of clips

std::string Actor::clip() const {
    return clips_ ? clips_->current() : std::string();
}

// The state changes even without a clip player; such an actor still walks, but no finished event
// moves it on.
void Actor::play(Act act) {
    act_ = act;
    if (clips_) clips_->play(clip_name(act));
}

void Actor::restart(Act act) {
    if (clips_) clips_->stop();
    play(act);
}

// Stand starts nothing, so the next step must come from a timer that is already running.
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
    cycle_started_ = true;
    play(Act::Idle);
    target_pos = position();
    idle_timer_->start(rng_.randf_range(kIdleMin, kIdleMax));
}

// Chases the first prey if no blocking scenery hides it, otherwise walks to a random point. The
// run timer ends the walk and the direction timer may redirect it before that.
void Actor::_run() {
    cycle_started_ = true;
    play(Act::Run);
    platform::Node* prey = prey_list.first();
    if (!prey || _detect_ray_node(*prey)) {
        _set_random_target_pos();
    } else {
        // Where the prey stands now; it is not followed afterwards.
        target_pos = local_point(*prey);
        _toggle_looking();
    }
    run_timer_->start(rng_.randf_range(kRunMin, kRunMax));
    direction_timer_->start(rng_.randf_range(kDirectionMin, kDirectionMax));
}

void Actor::_on_AnimationPlayer_finished(const std::string& clip) {
    // A late report about a clip that has since been replaced must not advance the current one.
    if (clip != clip_name(act_)) return;
    const Act ended = act_;
    // Cleared before follow(), so that after Stand the actor is in no state and does not walk.
    act_ = Act::None;
    switch (ended) {
        case Act::Spawn:
            follow(after_spawn());
            break;
        case Act::Attack:
            follow(after_attack());
            break;
        case Act::Damage: {
            // A hit during "Spawn" cut the clip whose end begins the cycle, and no wait is
            // pending: begin it now, or a creature that stands after a hit would stand for ever.
            const Next next = after_damage();
            follow(next == Next::Stand && !cycle_started_ ? Next::Idle : next);
            break;
        }
        // Idle and Run are carried on by their timers, and Death by the death timer.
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

// Replaces the chased point with a random one. It starts itself again, so it also fires outside
// Run, where the new point turns the picture but moves nothing.
void Actor::_on_DirectionTimer_timeout() {
    _set_random_target_pos();
    direction_timer_->start(rng_.randf_range(kDirectionMin, kDirectionMax));
}

// The rhythm does not restart when a body arrives: with a period of 1.5 s, one that enters 0.1 s
// after a tick is first struck 1.4 s later.
void Actor::_on_AttackTimer_timeout() {
    if (!target_list.first()) return;
    attack();
}

void Actor::_on_CommonTimer_timeout() {
    params.age = saturating_add(params.age, 1);
    // At or past the limit, not just equal to it: an actor can receive a lifetime when it is
    // already older.
    if (const auto limit = lifetime(); limit && params.age >= *limit) _death();
    // A wounded actor gains a point at ages 5, 10, 15 and so on, however recently it was hit.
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
    // Judged once, on entry; a body that changes sides later stays listed until it leaves or is
    // removed.
    if (body && sees(*body)) prey_list.append(body);
}

void Actor::_on_FinderArea_body_exited(platform::Node* body) {
    // Exits are not filtered, so this also runs for bodies that were never listed.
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
    // Every blow refreshes the bar at once (fighter.h): a fall since the last refresh is one.
    if (in_tree() && bar_hp_ && params.hp < *bar_hp_)
        game(*this).fight_events().hurt.emit(*this, saturating_sub(*bar_hp_, params.hp));
    bar_hp_ = params.hp;
}

// The Damage state halts a walk while its clip plays. A second hit during the clip lets it carry
// on.
void Actor::_damage() {
    if (isDeath) return;
    if (plays_damage()) play(Act::Damage);
}

void Actor::_death() {
    if (isDeath) return;
    // Set before anything else, so a further blow neither restarts the clip nor puts off the
    // removal.
    isDeath = true;
    restart(Act::Death);
    // Must come before the start below, because it stops the death timer too.
    stop_timers();
    death_timer_->start(kDeathDelay);
}

void Actor::stop_timers() {
    for (platform::Timer* t :
         {common_timer_, attack_timer_, idle_timer_, run_timer_, direction_timer_, death_timer_})
        t->stop();
}

// A victim already dying would return true again and count as a second kill, so the caller checks
// isDeath first.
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
    // The hero's hit points live in the user data, not in his Fighter params, so hit_fighter()
    // would lower the wrong number.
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

void Actor::shoot(std::string_view shooter, std::string_view kind, platform::Node& target) {
    GameContext& g = game(*this);
    if (g.utils().shoot_missile(*this, kind, target)) return;
    // Kept as a service of the game, so all actors share one list and a shooter's second creature
    // stays quiet too.
    auto* quiet = g.service<QuietShooters>();
    if (!quiet) quiet = &g.add_service(std::make_unique<QuietShooters>());
    if (std::find(quiet->said.begin(), quiet->said.end(), shooter) != quiet->said.end()) return;
    quiet->said.push_back(shooter);
    g.log().info(std::string(shooter) + " shoots \"" + std::string(kind) +
                 "\": no missile was made, so it deals nothing");
}

void Actor::scatter_drops(int items, int heart) {
    Things* container = things();
    const platform::Vec2 at = position();
    for (int i = 0; i < items; ++i) {
        const double x = rng_.randf_range(at.x - kDropReach, at.x + kDropReach);
        const double y = rng_.randf_range(at.y - kDropReach, at.y + kDropReach);
        // The draw includes both ends: a heart value of 3 gives a heart once in 4 items, and 0
        // gives one every time.
        const bool is_heart = rng_.randi_range(0, heart) == 0;
        // Tested after the draws, so the generator advances equally with or without a container.
        if (!container) continue;
        container->spawn(is_heart ? "Drop_Heart" : "Drop_Bone", x, y);
        container->spawn("Effect_Particle_Drop", x, y);
    }
}

// The slot is a pointer to a member of Global, such as &Global::sound_spawn. An empty slot or a
// missing player is silent.
void Actor::play_sound(SoundSlot sound) {
    if (!sound) return;
    if (SoundPlayer* player = game(*this).global().*sound) player->play();
}

// ---- the world around

Fighter* Actor::hero_fighter() const {
    // Null once the hero is gone or if he is no Fighter, so callers must check.
    return dynamic_cast<Fighter*>(hero_.get());
}

Hero* Actor::hero_events() const {
    return dynamic_cast<Hero*>(hero_.get());
}

HUD* Actor::hud() const {
    return hud_.get();
}

Things* Actor::things() const {
    return dynamic_cast<Things*>(parent());
}

platform::Timer* Actor::timer(std::string_view name) const {
    for (platform::Timer* t :
         {common_timer_, attack_timer_, idle_timer_, run_timer_, direction_timer_, death_timer_})
        if (t->name() == name) return t;
    return nullptr;
}

// ---- parts

namespace {

// Just above the top of the fighter's picture.
platform::Vec2 bar_point(const Blueprint& bp, const ThingFactory& factory) {
    // Up is negative y: a pivot of 24 puts the bar at -25. A type without a known sprite counts as
    // 16 high and gets -17.
    auto it = factory.sprites().find(bp.sprite);
    const double top = it == factory.sprites().end() ? 16.0 : it->second.pivot.y;
    return {0, -top - 1};
}

}  // namespace

// Must run before the actor's ready(), which looks the bar up once by this name.
void add_hp_bar(platform::Node& root, const Blueprint& bp, const ThingFactory& factory) {
    auto* bar = root.add_new<HpBar>("HpBar", factory.sprites());
    bar->set_position(bar_point(bp, factory));
}

platform::Vec2 head_mark_point(const Blueprint& bp, const ThingFactory& factory) {
    // Six pixels higher than the bar: a bar at -25 puts the mark at -31.
    return bar_point(bp, factory) - platform::Vec2{0, 6};
}

}  // namespace bonewild

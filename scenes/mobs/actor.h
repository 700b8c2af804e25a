// What every creature, friend and king is made of: a moving body that fights. It walks to its
// target point while its "Run" clip plays and is held inside the world's bounds on every
// physics step; its sight (FinderArea) and reach (AttackArea) fill its prey and target lists
// with handles; six timers move it between its clips (idle, run, a new direction now and then,
// its age every second, its attack rhythm, the delay of its death); it strikes, is hurt,
// regenerates and dies. What differs between kinds (which bodies it hunts or strikes, what
// follows each clip and timer, its attack, its random walk, what its death leaves) is asked of
// the class that derives from it (Mob here; King).
//
// Lists hold handles, never pointers: an entry whose node is freed is skipped, and entries are
// removed by identity, never by name (two things may share a name). The world's parts (its
// bounds, the hero, the HUD) are found by structure once, at the start: the parent is the
// container Things, whose parent is the world.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/core/random.h"
#include "platform/physics/body.h"
#include "scenes/kit/blueprints.h"
#include "scenes/kit/fighter.h"
#include "scenes/mobs/actor_rules.h"

namespace platform {
class ClipPlayer;
class Sprite;
class Timer;
}  // namespace platform

namespace bonewild {

class HUD;
class Hero;
class HpBar;
class ThingFactory;
class Things;

class Actor : public platform::MovingBody, public Fighter {
  public:
    // Waits of the one-shot timers (seconds, drawn uniformly) and the repeating ones.
    static constexpr double kIdleMin = 1.0, kIdleMax = 3.8;
    static constexpr double kRunMin = 1.8, kRunMax = 4.2;
    static constexpr double kDirectionMin = 1.8, kDirectionMax = 4.8;
    static constexpr double kDeathDelay = 1.2;
    static constexpr double kCommonPeriod = 1.0;
    // A walker this close to its target on both axes stops steering.
    static constexpr double kArrived = 0.5;
    // Every this many seconds of age, one hit point back (up to max_hp).
    static constexpr std::int64_t kRegenerationPeriod = 5;
    // Drops land within this many pixels of the dead on each axis.
    static constexpr double kDropReach = 30;

    // The clip that plays, which is the actor's state.
    enum class Act : std::uint8_t { None, Spawn, Idle, Run, Attack, Damage, Death };

    explicit Actor(const Blueprint& bp);

    // Where it walks while "Run" plays, and the unit vector it walks along.
    platform::Vec2 target_pos;
    platform::Vec2 direction;
    // What it hunts (only the first is chased) and what is in its reach (only the first is
    // struck), in the order they came.
    platform::HandleList<platform::Node> prey_list;
    platform::HandleList<platform::Node> target_list;

    // Fighter.
    void _set_hp_bar() override;
    void _damage() override;
    void _death() override;
    void _remove_from_target_list(platform::Node* target) override;
    void _remove_from_prey_list(platform::Node* target) override;

    void _idle();
    void _run();
    // Faces its target point: mirrored when it lies to the right, not when to the left, as it
    // was when straight above or below.
    void _toggle_looking();
    // Whether blocking scenery (a building, an object, a fence) is the first body on the line
    // from here to `other`; anything else first (the other itself, a creature, a tree) does
    // not block.
    bool _detect_ray_node(const platform::Node& other);
    virtual void _set_random_target_pos() = 0;

    // Handlers, public so that the world's events and tests reach them alike.
    void _on_FinderArea_body_entered(platform::Node* body);
    void _on_FinderArea_body_exited(platform::Node* body);
    void _on_AttackArea_body_entered(platform::Node* body);
    void _on_AttackArea_body_exited(platform::Node* body);
    void _on_AttackTimer_timeout();
    void _on_CommonTimer_timeout();
    void _on_IdleTimer_timeout();
    void _on_RunTimer_timeout();
    void _on_DirectionTimer_timeout();
    void _on_DeathTimer_timeout();
    void _on_AnimationPlayer_finished(const std::string& clip);

    Act act() const { return act_; }
    // The playing clip's name, empty when none plays.
    std::string clip() const;
    // Whether its picture is mirrored (it faces right).
    bool facing_right() const;
    // The blueprint's type ("Mob_Pig"), whatever the name becomes.
    const std::string& type() const { return type_; }
    // One of its six timers by name ("IdleTimer", ...), or null.
    platform::Timer* timer(std::string_view name) const;
    HpBar* hp_bar() const { return hp_bar_; }

  protected:
    // The shared start: the generator, the combat record and the bar, "Spawn", and the common
    // and attack timers (the attack rhythm runs from the first moment, "Spawn" included).
    void ready() override;
    void physics_update(double dt) override;

    // What differs between kinds.
    virtual bool sees(const platform::Node& body) const = 0;     // appended to prey_list
    virtual bool reaches(const platform::Node& body) const = 0;  // appended to target_list
    virtual void attack() = 0;  // the attack timer fired with something in reach
    virtual bool plays_damage() const = 0;
    virtual Next after_spawn() const { return Next::Idle; }
    virtual Next after_attack() const = 0;
    virtual Next after_damage() const = 0;
    virtual Next idle_ends() const { return Next::Run; }
    virtual Next run_time_ends() const = 0;
    virtual std::optional<std::int64_t> lifetime() const { return std::nullopt; }
    // The death timer fired: what the body leaves, then usually its removal.
    virtual void dead() = 0;

    // Shared steps for the kinds.
    void play(Act act);     // plays its clip (one that plays already carries on)
    void restart(Act act);  // stops the current clip and plays this one from its start
    void follow(Next next);
    // The hero's side or the hostile side strikes a fighter: `attack` off its hit points, its
    // bar refreshed, then its death (and out of our target list) or its hurt reaction. True
    // when it died.
    bool hit_fighter(platform::Node& node, Fighter& victim);
    // A hostile strike on the hero: off the record's hit points, the top bar refreshed, then
    // the hero's death (and out of both our lists) or its hurt reaction.
    void hit_hero(platform::Node& node, Fighter& hero);
    // A missile of `kind` at `target` through GlobalUtils::shoot_missile. When none can be made
    // (an unknown kind, say), the log says so once for each `shooter` ("Mob_Tiger"), not at
    // every shot; the shooter is a row of a rule table, which lives for the run.
    void shoot(std::string_view shooter, std::string_view kind, platform::Node& target);
    // `items` pickups within kDropReach px: each a heart on a draw of 0 from 0 to `heart`, else
    // a bone, with the drop's dust at the same point.
    void scatter_drops(int items, int heart);
    void play_sound(SoundSlot sound);
    void stop_timers();

    platform::Node* hero() const { return hero_.get(); }
    Fighter* hero_fighter() const;
    Hero* hero_events() const;
    HUD* hud() const;
    Things* things() const;
    platform::Rng& rng() { return rng_; }
    bool bounded() const { return bounded_; }
    platform::Vec2 min_pos() const { return min_; }
    platform::Vec2 max_pos() const { return max_; }
    // A point of the world in the container's coordinates (where we stand).
    platform::Vec2 local_point(const platform::Node& other) const;

  private:
    std::string type_;
    Act act_ = Act::None;
    // Whether its idle or run cycle has begun (a hit during "Spawn" cuts the clip whose end
    // would have begun it).
    bool cycle_started_ = false;
    bool bounded_ = false;
    platform::Vec2 min_, max_;
    platform::Rng rng_;
    platform::Handle<platform::Node> hero_;
    platform::Handle<HUD> hud_;
    // Our own children: they live as long as we do.
    platform::Timer* common_timer_ = nullptr;
    platform::Timer* attack_timer_ = nullptr;
    platform::Timer* idle_timer_ = nullptr;
    platform::Timer* run_timer_ = nullptr;
    platform::Timer* direction_timer_ = nullptr;
    platform::Timer* death_timer_ = nullptr;
    platform::ClipPlayer* clips_ = nullptr;
    platform::Sprite* sprite_ = nullptr;
    HpBar* hp_bar_ = nullptr;
    std::optional<std::int64_t> bar_hp_;  // the hit points the bar showed last
};

// Adds the bar over a fighter (named "HpBar"), above its picture.
void add_hp_bar(platform::Node& root, const Blueprint& bp, const ThingFactory& factory);
// Where a mark over the fighter's head goes: above its bar.
platform::Vec2 head_mark_point(const Blueprint& bp, const ThingFactory& factory);

}  // namespace bonewild

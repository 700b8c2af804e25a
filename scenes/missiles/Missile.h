// A missile: every ranged or area attack of the game, of any of the 23 types. It belongs to an
// attacker (the hero, a friend, a hostile creature or a king), held by a handle, so a missile
// whose attacker has gone harms no one and still flies, plays and expires. It flies toward a
// jittered aim point once per drawn frame, or stays where it was placed and plays its clip
// there, and applies one hit rule to every body entering its HitArea (the collision layer
// reports them; missiles are on their own layer, which no area sees). What differs between
// types is a row of scenes/missiles/missile_types.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/handle.h"
#include "platform/core/random.h"
#include "platform/physics/body.h"
#include "scenes/kit/blueprints.h"
#include "scenes/missiles/missile_types.h"

namespace platform {
class Area;
class ClipPlayer;
class Timer;
}  // namespace platform

namespace bonewild {

class HUD;
class ThingFactory;
class World;

class Missile : public platform::MovingBody {
  public:
    // Experience for a hit of the hero's side that does not kill.
    static constexpr std::int64_t kHitXp = 5;
    // The aim point is raised this far above the target's feet.
    static constexpr double kAimLift = 20;

    Missile(const Blueprint& bp, const MissileType& row);
    // A missile of the blueprint's type with its parts; null for a type without a row.
    static std::unique_ptr<Missile> make(const Blueprint& bp, const ThingFactory& factory);

    // Who fired it; empty when none or once it has been freed.
    platform::Handle<platform::Node> attacker;
    // The point aimed at (the container's coordinates), set before it is placed.
    platform::Vec2 target_pos;
    double speed = 0;
    // The unit vector of its flight (zero for the types that stay).
    platform::Vec2 direction;

    const MissileType& row() const { return *row_; }
    // The jittered point it was turned toward (its placed position for types not aimed).
    platform::Vec2 aim_point() const { return aim_; }
    // Whether a hit has used it up (it leaves at the end of the frame).
    bool spent() const { return spent_; }

    void _set_direction();
    void _on_HitArea_body_entered(platform::Node* body);
    void _on_DisappearTimer_timeout();
    void _on_AnimationPlayer_finished(const std::string& clip);

  protected:
    void ready() override;
    void update(double dt) override;

  private:
    // The sides' hits; false stops the handling of the body (it is passed through).
    bool hit_foe(platform::Node& by, platform::Node& body);
    bool hit_hero(platform::Node& by, platform::Node& body);
    bool hit_friend(platform::Node& by, platform::Node& body);
    void heal_hero();
    void convert(platform::Node& body);
    void use_up(platform::Node& by);
    void burst(platform::Node& by);
    void play(const std::string& clip);
    std::int64_t attack_of(platform::Node& by) const;
    World* world() const;
    HUD* hud() const;

    const MissileType* row_;
    platform::Rng rng_;
    platform::Vec2 aim_;
    platform::Area* hit_area_ = nullptr;
    platform::ClipPlayer* clips_ = nullptr;
    platform::Timer* disappear_timer_ = nullptr;
    bool spent_ = false;
};

}  // namespace bonewild

// The hero: it walks in a straight line to the point the player touches and fights by itself.
// On the rhythm of its attack timer it strikes (bare hands, melee weapons) or shoots at (missile
// weapons) the first hostile creature or king in its reach, and with a melee strike hits a tree
// when no creature is there. Its hit points, experience, level and bones are the progress
// record's; its combat values are the base values plus the worn skull's and the wielded
// weapon's bonuses (globals/hero_bonuses.h). The weapon wears out with every attack. Dead, it
// loses half of its bones and the game-over screen follows.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "globals/hero_bonuses.h"
#include "platform/core/handle.h"
#include "platform/physics/body.h"
#include "platform/physics/path_grid.h"
#include "platform/render/canvas.h"
#include "platform/render/clip_look.h"
#include "scenes/kit/blueprints.h"
#include "scenes/kit/fighter.h"
#include "scenes/kit/hero.h"

namespace platform {
class Area;
class ClipPlayer;
class Sprite;
class Timer;
}  // namespace platform

namespace bonewild {

class HUD;
class ThingFactory;

class Player : public platform::MovingBody, public Fighter, public Hero {
  public:
    static constexpr double kCommonPeriod = 1.0;  // s: age, tint, regeneration
    static constexpr double kDeathWait = 2.0;     // s from death to the game-over screen
    // A walk stops steering this close to its point (px, on both axes) ...
    static constexpr double kStopSteering = 0.5;
    // ... and counts as arrived this close (px, on both axes).
    static constexpr double kArrived = 1.5;
    // Regeneration: this many hit points whenever the age is a multiple of kRegenEvery.
    static constexpr std::int64_t kRegenHitPoints = 2;
    static constexpr std::int64_t kRegenEvery = 5;
    // Experience for a strike that does not kill, and for a strike on a tree.
    static constexpr std::int64_t kHitXp = 2;
    static constexpr std::int64_t kTreeXp = 2;
    static constexpr std::int64_t kBlossomXp = 40;
    // The skull and weapon pictures are 16 x 16.
    static constexpr double kLayerSize = 16;
    static constexpr platform::Color kHurtTint{255, 0, 0, 255};
    // A pale silhouette through what hides the hero, a faint dark ring round it.
    static constexpr platform::SeeThrough kSeeThrough{{230, 240, 255, 96}, 130};

    explicit Player(const Blueprint& bp);
    // The hero with its blueprint's parts and its skull and weapon layers.
    static std::unique_ptr<platform::Node> make(const Blueprint& bp, const ThingFactory& factory);

    // Where the hero walks while "Run" plays.
    platform::Vec2 target_pos;
    // The unit vector of the walk (zero when not steering).
    platform::Vec2 direction;
    // Creatures, kings and trees in reach, in the order they came.
    platform::HandleList<platform::Node> target_list;
    // The first body on the line to the first entry of target_list, renewed every step.
    platform::Handle<platform::Node> hitted_ray_node;

    // The reach (px): the radius of AttackArea.
    double attack_radius() const { return attack_radius_; }

    // The base values with the worn skull's and the wielded weapon's bonuses; the attack timer
    // starts its period again.
    void _set_params() override;
    void _equip_item() override;
    void _equip_skull() override;
    void _unequip_item() override;
    void _unequip_skull() override;
    // The skull power's firing: "Attack" from its beginning, whatever played.
    void _play_attack() override;

    // A touch press at this screen point: walk to the world point under it.
    void move_player(platform::Vec2 screen);
    // Walking around scenery (off unless the player asks for it): a touch whose straight line
    // is blocked by trees, buildings or rocks leads along a path around them, when one exists;
    // otherwise, and always when off, the hero walks straight as ever.
    void set_walk_around(bool on) { walk_around_ = on; }
    bool walk_around() const { return walk_around_; }
    // The most grid cells one search may expand (0: it never searches).
    void set_path_search_limit(std::size_t cells) { path_limit_ = cells; }
    // The points of the walk still ahead, the last one target_pos; empty on a straight walk.
    std::span<const platform::Vec2> waypoints() const;
    // The grid of the world's scenery, built at the first touch that needs it.
    const platform::PathGrid& path_grid() const { return grid_; }
    void _idle() override;

    void _damage() override;
    void _death() override;
    void _remove_from_target_list(platform::Node* target) override;

    // The hit points are the progress record's.
    std::int64_t shown_hp() const override;
    std::int64_t shown_max_hp() const override;

    void _on_AttackArea_body_entered(platform::Node* body);
    void _on_AttackTimer_timeout();
    void _on_CommonTimer_timeout();
    void _on_DeathTimer_timeout();
    void _on_AnimationPlayer_finished(const std::string& clip);

    // The playing clip, empty when none plays.
    std::string clip() const;
    bool facing_right() const;

  protected:
    void ready() override;
    void physics_update(double dt) override;

  private:
    void add_layers(const ThingFactory& factory);
    void _attack();
    void _attack_with_missile();
    void _consume_item();
    // Plays "Attack", fitted to the attack period.
    void play_attack();
    void play(const std::string& clip);
    void face(bool right);
    void set_tint(platform::Color tint);
    bool near_target(double within) const;
    // On a touch: the path around the scenery, when walking around is on and the straight
    // line is blocked.
    void plan_walk();
    // The grid, built again when the world's scenery is not the one it was built from.
    void update_grid();
    double tree_clearance() const;
    // One step toward the next waypoint of the path; false on its last leg.
    bool step_along_path(double dt);
    bool on_path() const;
    // The first creature or king of target_list that is alive (friends never), or null.
    platform::Node* first_foe();
    HUD* hud() const;
    void feel_blow();

    platform::ClipPlayer* clips_ = nullptr;
    platform::Sprite* sprite_ = nullptr;
    // A picture worn on the hero's: where it hangs from the feet (unmirrored) and its pivot.
    struct Layer {
        platform::Sprite* sprite = nullptr;
        platform::Vec2 at, pivot;
    };
    Layer skull_, item_;
    platform::Area* attack_area_ = nullptr;
    platform::Timer* common_timer_ = nullptr;
    platform::Timer* attack_timer_ = nullptr;
    platform::Timer* death_timer_ = nullptr;
    // The world's bounds, MinPos and MaxPos (markers that never move), when it has them.
    std::optional<platform::Vec2> min_, max_;
    double attack_radius_ = kHeroBaseAttackRadius;
    platform::ClipDef attack_clip_;  // "Attack" as the clip file gives it
    bool walk_around_ = false;
    std::size_t path_limit_ = platform::PathGrid::kDefaultMaxExpanded;
    platform::PathGrid grid_;
    double grid_clearance_ = 0;                          // what the grid keeps from trees
    bool grid_refused_ = false;                          // the world's bounds gave no grid (logged)
    std::vector<platform::PathGrid::Obstacle> scenery_;  // kept for its capacity
    // Every still body under the things at the last walk, and the tree's joins and leaves then:
    // while no node joined or left, a touch counts the scenery from these, not from every node.
    std::vector<const platform::StaticBody*> still_bodies_;
    std::uint64_t still_bodies_at_ = ~std::uint64_t{0};
    std::vector<platform::Vec2> path_;  // world points, the last target_pos
    std::size_t path_next_ = 0;         // the waypoint being walked to
    std::int64_t felt_hp_ = 0;          // the record's hit points as the hero last felt them
};

}  // namespace bonewild

#include "scenes/kit/standing_thing.h"

#include "globals/creature_hit_points.h"
#include "globals/game_context.h"
#include "platform/core/clip_player.h"
#include "platform/physics/body.h"
#include "scenes/kit/fighter.h"
#include "scenes/kit/hero.h"
#include "scenes/kit/thing_factory.h"
#include "scenes/kit/thing_parts.h"

namespace bonewild {
namespace {

// A fighter standing still: its combat record from the stat tables, and nothing more.
class StandingFighter : public platform::MovingBody, public Fighter {
  public:
    explicit StandingFighter(const Blueprint& bp) : MovingBody(bp.type) {
        apply_collision(bp, *this);
    }

  protected:
    void ready() override {
        const auto& tables = game(*this).params();
        tables.set_params(name(), params, CombatParams{});
        tables.set_max_params(name(), max_hp);
        play_idle(*this);
    }

  public:
    static void play_idle(platform::Node& n) {
        if (auto* clips = n.find_as<platform::ClipPlayer>("AnimationPlayer"); clips) {
            if (clips->has_clip("Idle")) clips->play("Idle");
        }
    }
};

// The hero standing still: its hit points are the progress record's.
class StandingHero : public StandingFighter, public Hero {
  public:
    using StandingFighter::StandingFighter;
    void _idle() override {}
    std::int64_t shown_hp() const override { return game(*this).data().userData.hp; }
    std::int64_t shown_max_hp() const override { return game(*this).data().userData.max_hp; }
};

// Anything else: it plays its "Idle" clip when it has one.
class StandingThing : public platform::Node {
  public:
    using Node::Node;

  protected:
    void ready() override { StandingFighter::play_idle(*this); }
};

// Fighters are the moving things with hit points: the hero and every type of the hit-point
// table.
bool is_fighter(const Blueprint& bp) {
    return bp.root == RootKind::Moving &&
           (bp.type == "Player" || hit_points_of(bp.type).has_value());
}

}  // namespace

std::unique_ptr<platform::Node> make_standing_thing(const Blueprint& bp,
                                                    const ThingFactory& factory) {
    std::unique_ptr<platform::Node> root;
    if (bp.type == "Player")
        root = std::make_unique<StandingHero>(bp);
    else if (is_fighter(bp))
        root = std::make_unique<StandingFighter>(bp);
    else if (bp.root == RootKind::Plain)
        root = std::make_unique<StandingThing>(bp.type);
    else
        root = make_plain_root(bp);
    add_parts(*root, bp, factory);
    if (bp.root != RootKind::Plain && !is_fighter(bp)) StandingFighter::play_idle(*root);
    return root;
}

}  // namespace bonewild

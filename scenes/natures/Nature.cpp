/*
 * Takes its collision from the blueprint, then draws a facing and starts "Idle" once ready. A
 * strike plays "Damage", and the clip player's finished signal brings "Idle" back. The sprite and
 * the clip player are looked up at each use and may be absent.
 */
#include "scenes/natures/Nature.h"

#include "platform/core/clip_player.h"
#include "platform/core/context.h"
#include "platform/render/sprite.h"
#include "scenes/Things.h"
#include "scenes/kit/thing_parts.h"

namespace bonewild {

Nature::Nature(const Blueprint& bp) : StaticBody(bp.type) {
    apply_collision(bp, *this);
}

void Nature::ready() {
    rng_ = context().random().make_generator();
    const bool mirrored = rng_.randi_range(0, 1) == 0;
    if (auto* sprite = find_as<platform::Sprite>("Sprite")) sprite->set_flip_h(mirrored);
    if (auto* clips = find_as<platform::ClipPlayer>("AnimationPlayer"))
        clips->finished.connect(this, [this](const std::string& clip) {
            if (clip == "Damage") _idle();
        });
    _idle();
}

void Nature::_idle() {
    if (auto* clips = find_as<platform::ClipPlayer>("AnimationPlayer")) clips->play("Idle");
}

void Nature::_damage() {
    if (auto* clips = find_as<platform::ClipPlayer>("AnimationPlayer")) clips->play("Damage");
    // Names without "Nature_Tree" only play the clip and never reach the draw.
    if (name().find("Nature_Tree") == std::string::npos) return;
    if (rng_.randi_range(0, kDropDraw) != 0) return;
    // A tree at x = 100 gives a point from 70 to 130; the bone and its dust share it.
    const double x = rng_.randf_range(position().x - kDropReach, position().x + kDropReach);
    const double y = rng_.randf_range(position().y - kDropReach, position().y + kDropReach);
    if (auto* things = dynamic_cast<Things*>(parent())) {
        things->spawn("Drop_Bone", x, y);
        things->spawn("Effect_Particle_Drop", x, y);
    }
}

}  // namespace bonewild

/*
 * Starts the parts an effect has, its particles, its "Show" clip or both, and removes the effect
 * when its timer runs out.
 */
#include "scenes/effects/Effect.h"

#include "platform/core/clip_player.h"
#include "platform/core/timer.h"
#include "platform/render/particles.h"

namespace bonewild {

void Effect::ready() {
    if (auto* particles = find_as<platform::ParticleEmitter>("Particles")) particles->restart();
    if (auto* clips = find_as<platform::ClipPlayer>("AnimationPlayer");
        clips && clips->has_clip("Show"))
        clips->play("Show");
    // Without an ExistTimer nothing here would remove the effect.
    if (auto* timer = find_as<platform::Timer>("ExistTimer")) {
        timer->timeout.connect(this, [this] { _on_ExistTimer_timeout(); });
        timer->start();
    }
}

void Effect::_on_ExistTimer_timeout() {
    queue_free();
}

}  // namespace bonewild

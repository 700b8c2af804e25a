/*
 * Sets up its collision from the blueprint, floats once ready, and turns the hero's entry into
 * signal_back_home.
 */
#include "scenes/worlds/Zone.h"

#include "platform/core/clip_player.h"
#include "scenes/kit/thing_parts.h"

namespace bonewild {

Zone::Zone(const Blueprint& bp) : Area(bp.type) {
    apply_collision(bp, *this);
    body_entered.connect(this, [this](platform::Node* body) { _on_body_entered(body); });
}

void Zone::ready() {
    if (auto* clips = find_as<platform::ClipPlayer>("AnimationPlayer")) clips->play("Float");
}

void Zone::_on_body_entered(platform::Node* body) {
    // Both names are matched by part, so other bodies, or a zone of another name, raise nothing.
    if (name().find("Zone_BackHome") != std::string::npos &&
        body->name().find("Player") != std::string::npos)
        signal_back_home.emit();
}

}  // namespace bonewild
